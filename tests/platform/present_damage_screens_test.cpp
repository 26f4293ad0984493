// Screens where a few small things move over a still picture: the title's
// fireflies, the dialogue page's idle character and blinking page cursor,
// the camp menu's cursor and animated icon. Each frame is redrawn only in
// small pieces, and what the window then shows must be what a whole redraw
// of the same frame shows, pixel for pixel: in a window of the back
// buffer's size, and in a smaller one the picture is scaled down to.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/d3d9_impl.h"
#include "platform/d3d_test_device.h"

namespace {

enum class Screen { title, dialogue_page, camp_menu };

struct Textures {
  IDirect3DTexture9* backdrop = nullptr;
  IDirect3DTexture9* glyphs = nullptr;
  IDirect3DTexture9* character = nullptr;  // a render target the page draws its character into
  IDirect3DTexture9* snapshot = nullptr;   // a save's picture of the screen
};

// A transform the sprites between them set and do not read.
void place_sprite(IDirect3DDevice9Ex* dev, int k)
{
  D3DMATRIX world{};
  world._11 = world._22 = world._33 = world._44 = 1.0f;
  world._41 = float(k);
  dev->SetTransform(D3DTS_WORLD, &world);
}

void blend(IDirect3DDevice9Ex* dev, bool additive)
{
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
}

// Lines of "text": rows of glyph-sized pieces of the glyph texture.
void draw_text(IDirect3DDevice9Ex* dev, const Textures& t, int x, int y, int lines)
{
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  for (int line = 0; line < lines; ++line)
    for (int c = 0; c < 24; ++c)
      draw_textured_rect(dev, t.glyphs, x + c * 22, y + line * 30, x + c * 22 + 20, y + line * 30 + 24, 0xFFFFFFFF);
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
}

void draw_character(IDirect3DDevice9Ex* dev, const Textures& t, int frame)
{
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  IDirect3DSurface9* depth = nullptr;
  dev->GetRenderTarget(0, &back);
  dev->GetDepthStencilSurface(&depth);
  t.character->GetSurfaceLevel(0, &level);
  dev->SetRenderTarget(0, level);
  dev->SetDepthStencilSurface(nullptr);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 1.0f, 0);
  blend(dev, false);
  draw_solid_rect(dev, 40, 20, 200, 380, 0xFF8060A0);
  draw_solid_rect(dev, 80, 40, 160, 120, 0xFFF0D0B0);
  // The eyes close every few frames.
  const uint32_t eyes = frame % 4 == 0 ? 0xFFF0D0B0 : 0xFF202040;
  draw_solid_rect(dev, 95, 70, 110, 80, eyes);
  draw_solid_rect(dev, 130, 70, 145, 80, eyes);
  dev->SetRenderTarget(0, back);
  dev->SetDepthStencilSurface(depth);
  // The character breathes: its picture shifts by a pixel now and then.
  const int sway = frame % 6 < 3 ? 0 : 1;
  draw_textured_rect(dev, t.character, 520, 100 + sway, 760, 500 + sway, 0xFFFFFFFF);
  level->Release();
  back->Release();
  if (depth) depth->Release();
}

void draw_screen(IDirect3DDevice9Ex* dev, const Textures& t, Screen screen, int frame)
{
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  blend(dev, false);
  draw_textured_rect(dev, t.backdrop, 0, 0, 1280, 720, 0xFFFFFFFF);
  switch (screen) {
    case Screen::title: {
      draw_solid_rect(dev, 340, 120, 940, 260, 0xC0203060);
      draw_text(dev, t, 500, 480, 3);
      // Some forty fireflies drift on their own paths, glowing and fading;
      // now and then one goes out or a new one comes.
      blend(dev, true);
      const int fireflies = 38 + (frame * 5) % 3;
      for (int k = 0; k < fireflies; ++k) {
        place_sprite(dev, k);
        const float a = float(frame) * 0.05f + float(k) * 0.7f;
        const int x = 40 + (k * 151) % 1180 + int(std::lround(12.0f * std::sin(a)));
        const int y = 30 + (k * 97) % 640 + int(std::lround(8.0f * std::cos(a * 1.3f)));
        const uint32_t glow = uint32_t(0x60 + (k * 37 + frame * 9) % 0x90) << 24;
        draw_solid_rect(dev, x, y, x + 6, y + 6, glow | 0xE0F080);
      }
      break;
    }
    case Screen::dialogue_page:
      draw_character(dev, t, frame);
      draw_solid_rect(dev, 100, 500, 1180, 690, 0xB0101020);
      draw_text(dev, t, 140, 520, 4);
      // The screen changed since the save's picture was taken: it is taken
      // again, under the page cursor.
      if (frame % 3 != 0) copy_back_buffer_to(dev, t.snapshot, D3DTEXF_LINEAR);
      // The page cursor blinks at the end of the text.
      if (frame % 2 == 0) draw_solid_rect(dev, 1130, 650, 1146, 666, 0xFFFFFFFF);
      break;
    case Screen::camp_menu: {
      draw_solid_rect(dev, 60, 80, 420, 640, 0xD0182838);
      const int row = (frame / 3) % 6;
      draw_solid_rect(dev, 70, 100 + row * 80, 410, 160 + row * 80, 0x80FFD040);
      draw_text(dev, t, 80, 110, 6);
      // The chosen command's icon turns.
      place_sprite(dev, frame);
      const int w = 10 + (frame * 3) % 20;
      draw_solid_rect(dev, 470 - w / 2, 140 + row * 80, 470 + w / 2, 170 + row * 80, 0xFF40C0FF);
      break;
    }
  }
  dev->SetTexture(0, nullptr);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

}  // namespace

TEST(PresentDamageScreens, SmallMovingThingsRedrawInPiecesThatShowWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::vector<uint32_t> pattern(256 * 256);
  for (size_t i = 0; i < pattern.size(); ++i)
    pattern[i] = 0xFF000000u | uint32_t((i % 256) * 0x010000 + (i / 256) * 0x000100 + ((i / 7) % 64) * 2);
  std::vector<uint32_t> glyph(32 * 32);
  for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = ((i / 32) * 3 + i % 32) % 5 < 2 ? 0xFFFFFFFFu : 0x00000000u;
  Textures textures{make_argb_texture(dev, 256, 256, pattern.data()), make_argb_texture(dev, 32, 32, glyph.data())};
  ASSERT_NE(textures.backdrop, nullptr);
  ASSERT_NE(textures.glyphs, nullptr);
  ASSERT_EQ(dev->CreateTexture(240, 400, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                               &textures.character, nullptr),
            S_OK);
  ASSERT_EQ(dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &textures.snapshot,
                               nullptr),
            S_OK);
  const D3DDeviceImpl& device = dev->impl();
  constexpr int kFrames = 12;
  for (const auto& [window_w, window_h] : {std::pair{1280, 720}, std::pair{1024, 576}})
    for (const Screen screen : {Screen::title, Screen::dialogue_page, Screen::camp_menu}) {
      SCOPED_TRACE(::testing::Message() << int(screen) << " in " << window_w << "x" << window_h);
      SDL_SetWindowSize(t.window()->sdl(), window_w, window_h);
      auto frame = [&](int k) {
        draw_screen(dev, textures, screen, k);
        ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
      };
      t.fresh(0xFF000000);
      // Read only from the window until every frame is shown: a read of the
      // device opens the next frame, which is then drawn whole.
      frame(kFrames);
      frame(kFrames + 1);
      std::vector<std::vector<uint32_t>> redrawn;
      for (int k = 0; k < kFrames; ++k) {
        frame(k);
        std::vector<RECT> places;
        ASSERT_TRUE(device.recent_changes.since(back_buffer_change{false, {}}, 2, places)) << "frame " << k;
        int64_t area = 0;
        for (const RECT& r : places) area += int64_t(r.right - r.left) * (r.bottom - r.top);
        EXPECT_LT(area, 1280 * 720 / 4) << "frame " << k << " redrew " << places.size() << " places";
        redrawn.push_back(t.shown_picture());
      }
      for (int k = 0; k < kFrames; ++k) {
        t.pixel(0, 0);
        frame(k);
        const std::vector<uint32_t> whole = t.shown_picture();
        EXPECT_EQ(picture_difference(redrawn[size_t(k)], whole, window_w), "") << "frame " << k;
      }
    }
  SDL_SetWindowSize(t.window()->sdl(), 1280, 720);
  textures.backdrop->Release();
  textures.glyphs->Release();
  textures.character->Release();
  textures.snapshot->Release();
}
