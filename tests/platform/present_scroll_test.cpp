// Lines of text and a picture rolling up over a fill of one colour, as the
// staff roll's do: the back buffer's pixels are moved along by a copy and
// only what the copy cannot bring is drawn. What the window shows must be
// what the same frame drawn whole shows; over a backdrop that is not one
// colour the frames are drawn as before, and must show the same too.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/d3d9_impl.h"
#include "platform/d3d_test_device.h"

namespace {

constexpr int kLines = 14;

struct Scene {
  std::vector<IDirect3DTexture9*> lines;
  int squeeze = 0;  // pixels each line is drawn narrower than its image, by line
  IDirect3DTexture9* picture = nullptr;
  IDirect3DTexture9* backdrop = nullptr;  // none: the fill is one colour
  IDirect3DTexture9* cursor = nullptr;
};

// Texels of every colour and coverage, colours multiplied by alpha as a
// line's image holds them.
IDirect3DTexture9* noise_texture(IDirect3DDevice9Ex* dev, std::mt19937& random, uint32_t w, uint32_t h)
{
  std::vector<uint32_t> texels(size_t(w) * h);
  for (uint32_t& texel : texels) {
    const uint32_t a = random() % 256;
    const auto channel = [&] { return a == 0 ? 0u : uint32_t(random() % (a + 1)); };
    texel = a << 24 | channel() << 16 | channel() << 8 | channel();
  }
  return make_argb_texture(dev, w, h, texels.data());
}

// Frame `k`: everything rolling has risen `rise` rows; a spark crosses the
// screen at its own pace, and a picture fixed at the top fades in.
void draw_frame(IDirect3DDevice9Ex* dev, const Scene& s, int k, int rise)
{
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
  dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  if (s.backdrop)
    draw_textured_rect(dev, s.backdrop, 0, 0, 1280, 720, 0xFFFFFFFF);
  else
    draw_solid_rect(dev, 0, 0, 1280, 720, 0xFFF0E8D0);
  draw_textured_rect(dev, s.picture, 440, 760 - rise, 840, 960 - rise, 0xFFFFFFFF);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  for (int i = 0; i < kLines; ++i) {
    const int top = 40 + 55 * i - rise;
    // Lines below the screen are not drawn, nor those far above it.
    if (top > 720 || top < -100) continue;
    draw_textured_rect(dev, s.lines[size_t(i)], 180 + 13 * i, top, 1100 + (13 - s.squeeze) * i, top + 64, 0xFFFFFFFF);
  }
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  draw_solid_rect(dev, 20 + 37 * k, 300, 52 + 37 * k, 332, 0xC0FF4020);
  if (k >= 6)
    draw_textured_rect(dev, s.picture, 900, 10, 1200, 160, uint32_t(std::min(40 * (k - 5), 255)) << 24 | 0xFFFFFFu);
  draw_textured_rect(dev, s.cursor, 600, 400, 632, 432, 0xFFFFFFFF);
  dev->SetTexture(0, nullptr);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);
}

}  // namespace

TEST(PresentScroll, RollingLinesMovedAlongByACopyShowWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::mt19937 random(20261229);
  Scene scene;
  for (int i = 0; i < kLines; ++i) scene.lines.push_back(noise_texture(dev, random, 920, 64));
  scene.picture = noise_texture(dev, random, 400, 200);
  scene.cursor = noise_texture(dev, random, 32, 32);
  IDirect3DTexture9* backdrop = noise_texture(dev, random, 128, 72);
  auto present = [&] { ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };

  // Lines drawn narrower than their images are sampled between texels,
  // which comes out a shade apart once they are moved along: they are drawn
  // as before, as everything over a backdrop is.
  const struct {
    const char* name;
    IDirect3DTexture9* backdrop;
    int squeeze;
    bool moved_along;
  } kCases[] = {
      {"over one colour", nullptr, 0, true}, {"over a backdrop", backdrop, 0, false}, {"squeezed", nullptr, 6, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    scene.backdrop = c.backdrop;
    scene.squeeze = c.squeeze;
    t.fresh(0xFF000000);
    int rise = 0;
    for (int k = 0; k < 2; ++k) {
      draw_frame(dev, scene, 0, rise);
      present();
    }
    for (int k = 1; k < 24; ++k) {
      // One or two rows a frame, and now and then none.
      rise += k % 5 == 0 ? 0 : 1 + k % 2;
      draw_frame(dev, scene, k, rise);
      present();
      const std::vector<uint32_t> rolled = t.shown_picture();
      std::vector<RECT> places;
      if (c.moved_along && k % 5 != 0)
        EXPECT_TRUE(dev->impl().recent_changes.since(back_buffer_change{false, {}}, 2, places))
            << "frame " << k << " is not drawn whole";

      // The same frame drawn whole: a read of the back buffer opens it.
      EXPECT_EQ(t.pixel(0, 0) & 0xFFFFFFu, rolled[0]);
      draw_frame(dev, scene, k, rise);
      present();
      ASSERT_EQ(picture_difference(rolled, t.shown_picture(), 1280), "") << "frame " << k;
      // Drawn again until it is held, so that the next frame is weighed
      // against it.
      for (int again = 0; again < 2; ++again) {
        draw_frame(dev, scene, k, rise);
        present();
      }
    }
  }
  for (IDirect3DTexture9* line : scene.lines) line->Release();
  scene.picture->Release();
  scene.cursor->Release();
  backdrop->Release();
}
