// A determined frame that differs from the one the back buffer holds is
// redrawn only where it differs. Whatever it redraws, the picture (and a
// snapshot copied from the back buffer in the middle of the frame) must be
// what a whole redraw gives: random scenes change a little each frame, and
// each picture is checked against the same frame drawn whole.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "platform/d3d9_impl.h"
#include "platform/pixel_rect.h"
#include "platform/d3d_test_device.h"
#include "platform/d3dx9_effect.h"
#include "platform/d3dx9_math.h"
#include "support/surface_pixels.h"

namespace {

struct XyzVertex {
  float x, y, z;
  uint32_t color;
};
constexpr uint32_t kFvfXyz = D3DFVF_XYZ | D3DFVF_DIFFUSE;

struct Item {
  enum Kind { solid, textured, projected, cleared, pictured, snapshot, layered, tinted, backdrop } kind = solid;
  int x = 0, y = 0, w = 0, h = 0;
  uint32_t color = 0xFFFFFFFF;
};

D3DMATRIX identity()
{
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = m._44 = 1.0f;
  return m;
}

// Pixels to clip space, tilted a little so the transform is not a plain
// scale.
D3DMATRIX pixels_to_clip()
{
  D3DMATRIX m = identity();
  m._11 = 2.0f / 1280.0f;
  m._12 = 0.1f / 720.0f;
  m._22 = -2.0f / 720.0f;
  m._41 = -1.0f;
  m._42 = 1.0f;
  return m;
}

void draw_projected(IDirect3DDevice9Ex* dev, const Item& item)
{
  const float l = float(item.x), t = float(item.y), r = float(item.x + item.w), b = float(item.y + item.h);
  const XyzVertex v[4] = {
      {l, t, 0.5f, item.color}, {r, t, 0.5f, item.color}, {l, b, 0.5f, item.color}, {r, b, 0.5f, item.color}};
  const D3DMATRIX world = identity(), proj = pixels_to_clip();
  dev->SetTransform(D3DTS_WORLD, &world);
  dev->SetTransform(D3DTS_VIEW, &world);
  dev->SetTransform(D3DTS_PROJECTION, &proj);
  dev->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev->SetTexture(0, nullptr);
  dev->SetFVF(kFvfXyz);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

struct Textures {
  IDirect3DTexture9* texture = nullptr;
  IDirect3DTexture9* picture = nullptr;
  IDirect3DTexture9* snapshot = nullptr;
  IDirect3DTexture9* backdrop = nullptr;
  IDirect3DTexture9* layer = nullptr;
  ID3DXEffect* tint = nullptr;
};

// A flat colour through a program of the caller's, placed in clip space.
constexpr char kTintEffect[] =
    "technique Tint\n"
    "pass P0\n"
    "vertex\n"
    "void main() { gl_Position = d3d_position(vec4(a_position.xy, 0.0, 1.0)); }\n"
    "fragment\n"
    "uniform vec4 tint;\n"
    "out vec4 o_color;\n"
    "void main() { o_color = tint; }\n"
    "end\n";

void draw_tinted(IDirect3DDevice9Ex* dev, ID3DXEffect* effect, const Item& item)
{
  const auto cx = [](int x) { return float(x) / 640.0f - 1.0f; };
  const auto cy = [](int y) { return 1.0f - float(y) / 360.0f; };
  const float v[4][3] = {{cx(item.x), cy(item.y), 0},
                         {cx(item.x + item.w), cy(item.y), 0},
                         {cx(item.x), cy(item.y + item.h), 0},
                         {cx(item.x + item.w), cy(item.y + item.h), 0}};
  const D3DXVECTOR4 colour{float(item.color >> 16 & 0xFF) / 255.0f, float(item.color >> 8 & 0xFF) / 255.0f,
                           float(item.color & 0xFF) / 255.0f, float(item.color >> 24) / 255.0f};
  effect->SetVector("tint", &colour);
  dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev->SetFVF(D3DFVF_XYZ);
  uint32_t passes = 0;
  effect->Begin(&passes, 0);
  effect->BeginPass(0);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]);
  effect->EndPass();
  effect->End();
}

// A layer drawn into a texture of its own, then put on the screen.
void draw_layered(IDirect3DDevice9Ex* dev, IDirect3DTexture9* layer, const Item& item)
{
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  IDirect3DSurface9* depth = nullptr;
  dev->GetRenderTarget(0, &back);
  dev->GetDepthStencilSurface(&depth);
  layer->GetSurfaceLevel(0, &level);
  dev->SetRenderTarget(0, level);
  dev->SetDepthStencilSurface(nullptr);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 1.0f, 0);
  draw_solid_rect(dev, item.w % 100, item.h % 100, 100 + item.w % 200, 60 + item.h % 100, item.color);
  dev->SetRenderTarget(0, back);
  dev->SetDepthStencilSurface(depth);
  draw_textured_rect(dev, layer, item.x, item.y, item.x + item.w, item.y + item.h, 0xFFFFFFFF);
  level->Release();
  back->Release();
  if (depth) depth->Release();
}

// The snapshot's pixels, read back.
std::vector<uint32_t> snapshot_pixels(IDirect3DDevice9Ex* dev, IDirect3DTexture9* snapshot)
{
  return texture_pixels<uint32_t>(dev, snapshot, D3DFMT_A8R8G8B8);
}

// A solid rectangle in screen pixels at depth `z`.
void draw_rect_at_depth(IDirect3DDevice9Ex* dev, int x0, int y0, int x1, int y1, uint32_t color, float z)
{
  const float l = float(x0) - 0.5f, t = float(y0) - 0.5f, r = float(x1) - 0.5f, b = float(y1) - 0.5f;
  const TlVertex v[4] = {{l, t, z, 1, color}, {r, t, z, 1, color}, {l, b, z, 1, color}, {r, b, z, 1, color}};
  dev->SetTexture(0, nullptr);
  dev->SetFVF(kFvfTl);
  dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]);
}

void draw_scene(IDirect3DDevice9Ex* dev, const std::vector<Item>& items, const Textures& t)
{
  IDirect3DTexture9* texture = t.texture;
  IDirect3DTexture9* picture = t.picture;
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::solid:
        draw_solid_rect(dev, item.x, item.y, item.x + item.w, item.y + item.h, item.color);
        break;
      case Item::textured:
        draw_textured_rect(dev, texture, item.x, item.y, item.x + item.w, item.y + item.h, item.color);
        break;
      case Item::projected:
        draw_projected(dev, item);
        break;
      case Item::pictured:
        draw_textured_rect(dev, picture, item.x, item.y, item.x + item.w, item.y + item.h, item.color);
        break;
      case Item::snapshot: {
        // A scene snapshot: the back buffer as drawn so far, shrunk.
        copy_back_buffer_to(dev, t.snapshot, D3DTEXF_POINT);
        break;
      }
      case Item::tinted:
        draw_tinted(dev, t.tint, item);
        break;
      case Item::layered:
        draw_layered(dev, t.layer, item);
        break;
      case Item::backdrop: {
        // A menu's softened backdrop: the scene behind it copied (filling
        // the whole texture), then drawn back over the same place.
        IDirect3DSurface9* back = nullptr;
        IDirect3DSurface9* level = nullptr;
        dev->GetBackBuffer(0, 0, 0, &back);
        t.backdrop->GetSurfaceLevel(0, &level);
        const RECT from{std::max(item.x, 0), std::max(item.y, 0), std::min(item.x + item.w, 1280),
                        std::min(item.y + item.h, 720)};
        if (from.right > from.left && from.bottom > from.top) {
          dev->StretchRect(back, &from, level, nullptr, D3DTEXF_LINEAR);
          draw_textured_rect(dev, t.backdrop, from.left + 3, from.top + 3, from.right + 3, from.bottom + 3,
                             item.color | 0x40000000u);
        }
        level->Release();
        back->Release();
        break;
      }
      case Item::cleared: {
        const RECT r{item.x, item.y, item.x + item.w, item.y + item.h};
        dev->Clear(1, &r, D3DCLEAR_TARGET, item.color, 1.0f, 0);
        break;
      }
    }
  }
  dev->SetTexture(0, nullptr);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

}  // namespace

TEST(PresentDamage, PartlyRedrawnFramesShowWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  const uint32_t white = 0xFFFFFFFF;
  IDirect3DTexture9* texture = make_argb_texture(dev, 1, 1, &white);
  ASSERT_NE(texture, nullptr);
  // A picture whose texels change a block at a time.
  const std::vector<uint32_t> grey(64 * 64, 0xFF808080u);
  IDirect3DTexture9* picture = make_argb_texture(dev, 64, 64, grey.data());
  ASSERT_NE(picture, nullptr);
  IDirect3DTexture9* snapshot = nullptr;
  ASSERT_EQ(
      dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &snapshot, nullptr),
      S_OK);
  IDirect3DTexture9* backdrop = nullptr;
  ASSERT_EQ(
      dev->CreateTexture(256, 256, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &backdrop, nullptr),
      S_OK);
  IDirect3DTexture9* layer = nullptr;
  ASSERT_EQ(dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &layer, nullptr),
            S_OK);
  ID3DXEffect* tint = nullptr;
  ASSERT_EQ(D3DXCreateEffect(dev, kTintEffect, sizeof kTintEffect - 1, nullptr, nullptr, 0, nullptr, &tint, nullptr),
            S_OK);
  const Textures textures{texture, picture, snapshot, backdrop, layer, tint};
  auto present = [&] { ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };

  std::mt19937 random(20261214);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto random_item = [&] {
    Item item;
    item.kind = Item::Kind(pick(0, 7));
    item.w = pick(4, 400);
    item.h = pick(4, 300);
    item.x = pick(-50, 1280 - item.w / 2);
    item.y = pick(-50, 720 - item.h / 2);
    item.color = (pick(0, 1) ? 0xFF000000u : 0x80000000u) | (uint32_t(pick(0, 0xFFFFFF)) & 0xFFFFFFu);
    if (item.kind == Item::cleared) {
      item.x = std::max(item.x, 0);
      item.y = std::max(item.y, 0);
    }
    return item;
  };
  std::vector<Item> items;
  for (int i = 0; i < 6; ++i) items.push_back(random_item());
  items.insert(items.begin() + 3, Item{Item::pictured, 0, 0, 1280, 720, 0xA0FFFFFF});
  items.insert(items.begin() + 5, Item{Item::snapshot});
  items.push_back(Item{Item::backdrop, 500, 200, 300, 200, 0xFFFFFFFF});

  t.fresh(0xFF000000);
  draw_scene(dev, items, textures);
  present();
  for (int step = 0; step < 40; ++step) {
    switch (pick(0, 6)) {
      case 0:
        items[size_t(pick(0, int(items.size()) - 1))].x += pick(-30, 30);
        break;
      case 1:
        items[size_t(pick(0, int(items.size()) - 1))].color ^= 0x00404040u;
        break;
      case 2:
        if (items.size() < 10) items.insert(items.begin() + pick(0, int(items.size())), random_item());
        break;
      case 3:
        if (items.size() > 2) items.erase(items.begin() + pick(0, int(items.size()) - 1));
        break;
      case 4: {
        const uint32_t pixel = 0xFF000000u | uint32_t(pick(0, 0xFFFFFF));
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
        std::memcpy(locked.pBits, &pixel, 4);
        texture->UnlockRect(0);
        break;
      }
      case 5: {
        const RECT block{pick(0, 55), pick(0, 55), 0, 0};
        const RECT area{block.left, block.top, block.left + pick(1, 8), block.top + pick(1, 8)};
        const uint32_t pixel = 0xFF000000u | uint32_t(pick(0, 0xFFFFFF));
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(picture->LockRect(0, &locked, &area, 0), S_OK);
        for (LONG y = 0; y < area.bottom - area.top; ++y)
          for (LONG x = 0; x < area.right - area.left; ++x)
            std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, &pixel, 4);
        picture->UnlockRect(0);
        break;
      }
      default:
        break;  // the same frame again
    }
    draw_scene(dev, items, textures);
    present();
    const std::vector<uint32_t> redrawn = t.shown_picture();
    const std::vector<uint32_t> redrawn_snapshot = snapshot_pixels(dev, snapshot);

    // The same frame drawn whole: a read of the back buffer opens the frame
    // so that nothing of the last one is kept.
    EXPECT_EQ(t.pixel(0, 0) & 0xFFFFFFu, redrawn[0]);
    draw_scene(dev, items, textures);
    present();
    const std::vector<uint32_t> whole = t.shown_picture();
    EXPECT_TRUE(snapshot_pixels(dev, snapshot) == redrawn_snapshot) << "the snapshot, step " << step;
    ASSERT_EQ(picture_difference(redrawn, whole, 1280), "") << "step " << step;

    // Drawn again until it is a held frame (the reads above left the next
    // frame open), so the next step redraws only part.
    for (int again = 0; again < 2; ++again) {
      draw_scene(dev, items, textures);
      present();
    }
  }
  texture->Release();
  picture->Release();
  snapshot->Release();
  backdrop->Release();
  layer->Release();
  tint->Release();
}

// A copy of the back buffer held with the frame lands, in order, before
// anything reads or draws the texture it fills.
TEST(PresentDamage, AHeldSnapshotLandsBeforeItsTextureIsUsed)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* snapshot = nullptr;
  ASSERT_EQ(
      dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &snapshot, nullptr),
      S_OK);
  t.fresh(0xFF000000);
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, 0, 0, &back), S_OK);
  ASSERT_EQ(snapshot->GetSurfaceLevel(0, &level), S_OK);
  auto present = [&] { ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };
  auto snapped_frame = [&] {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0);
    draw_solid_rect(dev, 0, 0, 640, 720, 0xFF00FF00);
    ASSERT_EQ(dev->StretchRect(back, nullptr, level, nullptr, D3DTEXF_POINT), S_OK);
    draw_solid_rect(dev, 0, 0, 1280, 360, 0xFFFFFFFF);
  };

  present();
  for (int frame = 0; frame < 2; ++frame) {
    snapped_frame();
    present();
  }
  EXPECT_EQ(t.pixel(80, 90, level), 0xFF00FF00u) << "drawn before the copy, not the white drawn after";
  EXPECT_EQ(t.pixel(240, 90, level), 0xFFFF0000u);

  // The copy's texture drawn later in the same frame shows the copy.
  snapped_frame();
  draw_textured_rect(dev, snapshot, 700, 400, 1020, 580, 0xFFFFFFFF);
  dev->SetTexture(0, nullptr);
  present();
  EXPECT_EQ(t.shown(780, 490), 0x00FF00u);
  EXPECT_EQ(t.shown(940, 490), 0xFF0000u);
  EXPECT_EQ(t.shown(100, 100), 0xFFFFFFu);

  // Drawn before the copy, the texture shows the last frame's copy.
  for (const uint32_t left : {0xFF0000FFu, 0xFF00FF00u}) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0);
    draw_solid_rect(dev, 0, 0, 640, 720, left);
    draw_textured_rect(dev, snapshot, 700, 400, 1020, 580, 0xFFFFFFFF);
    dev->SetTexture(0, nullptr);
    ASSERT_EQ(dev->StretchRect(back, nullptr, level, nullptr, D3DTEXF_POINT), S_OK);
    present();
  }
  EXPECT_EQ(t.shown(780, 490), 0x0000FFu) << "the copy of the frame before";

  // Let go of while a copy into it waits.
  snapped_frame();
  level->Release();
  back->Release();
  EXPECT_EQ(snapshot->Release(), 0u);
  present();
  EXPECT_EQ(t.shown(100, 100), 0xFFFFFFu);
  EXPECT_EQ(t.shown(100, 600), 0x00FF00u);
}

// Whether a copy of the frame into a texture would change the texture is
// known before the copy: it would not while the frame draws what the
// texture last took, whatever frames without a copy came between; it would
// once a layer the frame shows was drawn anew in its texture, though every
// draw into the back buffer stays the same.
TEST(PresentDamage, ACopyThatWouldBringNothingNewIsKnownBeforehand)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* snapshot = nullptr;
  IDirect3DTexture9* layer = nullptr;
  for (IDirect3DTexture9** texture : {&snapshot, &layer})
    ASSERT_EQ(
        dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, texture, nullptr),
        S_OK);
  t.fresh(0xFF000000);
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  IDirect3DSurface9* layer_level = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, 0, 0, &back), S_OK);
  ASSERT_EQ(snapshot->GetSurfaceLevel(0, &level), S_OK);
  ASSERT_EQ(layer->GetSurfaceLevel(0, &layer_level), S_OK);
  constexpr uint32_t green = 0xFF00FF00u, blue = 0xFF0000FFu, white = 0xFFFFFFFFu;
  // One frame; `layer_colour` draws the layer anew first. Whether the copy
  // would change the snapshot, asked before it is made (or left out).
  auto frame = [&](uint32_t left, std::optional<uint32_t> layer_colour, bool copy) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0);
    draw_solid_rect(dev, 0, 0, 640, 720, left);
    if (layer_colour) {
      dev->SetRenderTarget(0, layer_level);
      dev->Clear(0, nullptr, D3DCLEAR_TARGET, *layer_colour, 1.0f, 0);
      dev->SetRenderTarget(0, back);
    }
    draw_textured_rect(dev, layer, 700, 400, 1020, 580, 0xFFFFFFFF);
    dev->SetTexture(0, nullptr);
    const bool changes = dev->StretchRectWouldChange(back, nullptr, level, nullptr, D3DTEXF_POINT);
    if (copy) {
      EXPECT_EQ(dev->StretchRect(back, nullptr, level, nullptr, D3DTEXF_POINT), S_OK);
    }
    EXPECT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    return changes;
  };

  frame(green, blue, true);
  frame(green, std::nullopt, true);
  EXPECT_FALSE(frame(green, std::nullopt, true));
  EXPECT_FALSE(frame(green, std::nullopt, false));
  EXPECT_TRUE(frame(blue, std::nullopt, false));
  EXPECT_FALSE(frame(green, std::nullopt, false)) << "the picture it took is back";

  frame(green, white, false);
  EXPECT_TRUE(frame(green, std::nullopt, false)) << "the layer changed since the copy";
  frame(green, std::nullopt, true);
  EXPECT_FALSE(frame(green, std::nullopt, true));
  // Reads come last: a read opens the next frame.
  EXPECT_EQ(t.pixel(80, 90, level), green);
  EXPECT_EQ(t.pixel(200, 120, level), white);
  layer_level->Release();
  level->Release();
  back->Release();
  layer->Release();
  snapshot->Release();
}

// A screen whose cursor steps every other frame takes its save thumbnail
// only in the frames the cursor stepped: the frames between, which leave
// the copy out, draw what the screen shows and are not presented. Once a
// draw shows the thumbnail, a frame without the copy is presented again.
TEST(PresentDamage, AFrameThatOnlyLeavesOutACopyTheShownOneMadeIsNotPresented)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* snapshot = nullptr;
  ASSERT_EQ(
      dev->CreateTexture(256, 144, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &snapshot, nullptr),
      S_OK);
  t.fresh(0xFF000000);
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  ASSERT_EQ(dev->GetBackBuffer(0, 0, 0, &back), S_OK);
  ASSERT_EQ(snapshot->GetSurfaceLevel(0, &level), S_OK);
  // Frame k; whether it was presented.
  auto frame = [&](int k, bool shows_snapshot) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
    draw_solid_rect(dev, 100, 100 + (k / 2 % 4) * 40, 300, 130 + (k / 2 % 4) * 40, 0xFFF0E0A0);
    if (shows_snapshot) draw_textured_rect(dev, snapshot, 900, 500, 1156, 644, 0xFFFFFFFF);
    dev->SetTexture(0, nullptr);
    if (dev->StretchRectWouldChange(back, nullptr, level, nullptr, D3DTEXF_POINT))
      EXPECT_EQ(dev->StretchRect(back, nullptr, level, nullptr, D3DTEXF_POINT), S_OK);
    EXPECT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    const D3DDeviceImpl& device = dev->impl();
    return device.shown_print && *device.shown_print == device.frame_print;
  };
  for (int k = 0; k < 4; ++k) frame(k, false);
  for (int k = 4; k < 12; ++k) EXPECT_EQ(frame(k, false), k % 2 == 0) << "frame " << k;
  const std::vector<uint32_t> shown = t.shown_picture();
  t.pixel(0, 0);
  frame(11, false);
  EXPECT_EQ(picture_difference(shown, t.shown_picture(), 1280), "");
  EXPECT_EQ(t.pixel(40, 30, level), 0xFFF0E0A0u) << "the thumbnail took the last step";
  for (int k = 12; k < 16; ++k) frame(k, true);
  for (int k = 16; k < 20; ++k) EXPECT_TRUE(frame(k, true)) << "frame " << k;
  level->Release();
  back->Release();
  snapshot->Release();
}

// A frame that clears only the colour is held like any other, until a draw
// tests the depth it did not clear: that draw sees the depth left before.
TEST(PresentDamage, AColourOnlyClearIsHeldUntilADrawTestsTheOldDepth)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  auto present = [&] { ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };
  t.fresh(0xFF000000);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 0.0f, 0);
  present();
  for (int frame = 0; frame < 2; ++frame) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    draw_solid_rect(dev, 600, 320, 680, 400, 0xFF00FF00);
    present();
    EXPECT_EQ(t.shown(640, 360), 0x00FF00u) << "frame " << frame;
    EXPECT_EQ(t.shown(100, 100), 0xFF0000u);
  }
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
  dev->SetRenderState(D3DRS_ZENABLE, TRUE);
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
  draw_solid_rect(dev, 600, 320, 680, 400, 0xFF00FF00);
  dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  present();
  EXPECT_EQ(t.shown(640, 360), 0xFF0000u) << "the depth cleared to 0 before hides it";
}

// Held clears of one area go to GL together; each buffer keeps what the
// last clear naming it gave it.
TEST(PresentDamage, HeldClearsOfOneAreaLeaveEachBufferAsTheLastOneNamingIt)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  struct Case {
    uint32_t first_flags;
    float first_z;
    uint32_t then_flags;
    float then_z;
    uint32_t middle;  // where a rect drawn at depth 0 with a "less" test lies
  };
  const Case cases[] = {
      {D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0.0f, D3DCLEAR_TARGET, 1.0f, 0x0000FFu},
      {D3DCLEAR_TARGET, 0.0f, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 1.0f, 0x00FF00u},
  };
  for (const Case& c : cases) {
    t.fresh(0xFF000000);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);  // the next frame is held
    dev->Clear(0, nullptr, c.first_flags, 0xFFFF0000, c.first_z, 0);
    dev->Clear(0, nullptr, c.then_flags, 0xFF0000FF, c.then_z, 0);
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    draw_solid_rect(dev, 600, 320, 680, 400, 0xFF00FF00);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(t.shown(100, 100), 0x0000FFu) << "flags " << c.first_flags << " then " << c.then_flags;
    EXPECT_EQ(t.shown(640, 360), c.middle) << "flags " << c.first_flags << " then " << c.then_flags;
  }
}

// A partly redrawn frame clears its depth and stencil inside the redrawn
// places as a whole redraw clears them everywhere: each frame clears the
// stencil to 1, draws through it, then writes 0 over the same place, and a
// small square moving there makes only its place redrawn.
TEST(PresentDamage, ClearedDepthAndStencilHoldInsideARedrawnPlace)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  t.fresh(0xFF000000);
  for (int frame = 0; frame < 4; ++frame) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFFFF0000, 0.5f, 1);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_STENCILENABLE, TRUE);
    dev->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    dev->SetRenderState(D3DRS_STENCILREF, 1);
    dev->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    draw_solid_rect(dev, 400, 200, 880, 520, 0xFF00FF00);
    dev->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    dev->SetRenderState(D3DRS_STENCILREF, 0);
    dev->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    dev->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    draw_solid_rect(dev, 400, 200, 880, 520, 0xFFFFFFFF);
    dev->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    dev->SetRenderState(D3DRS_STENCILENABLE, FALSE);
    // Depth 0.5 from the clear lets a square at depth 0.25 pass a "less"
    // test where the last frame's square left 0.25, and hides one at 0.75.
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    const int x = 500 + frame * 10;
    draw_rect_at_depth(dev, x, 300, x + 20, 320, 0xFF0000FF, 0.25f);
    draw_rect_at_depth(dev, x + 10, 300, x + 30, 320, 0xFFFFFF00, 0.75f);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(t.shown(x + 5, 310), 0x0000FFu) << "where the last square left depth 0.25, frame " << frame;
    EXPECT_EQ(t.shown(x + 25, 310), 0x00FF00u) << "the square behind the cleared depth, frame " << frame;
    EXPECT_EQ(t.shown(x - 5, 310), 0x00FF00u) << "where the last square was, frame " << frame;
    EXPECT_EQ(t.shown(100, 100), 0xFF0000u) << "frame " << frame;
  }
}

// A layer drawn again into its texture shows the next time the texture is
// drawn, though every draw into the back buffer is the same as before.
TEST(PresentDamage, ALayerRedrawnInItsTextureShowsThoughTheSceneDrawsTheSame)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* layer = nullptr;
  ASSERT_EQ(dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &layer, nullptr),
            S_OK);
  t.fresh(0xFF000000);
  for (const uint32_t colour : {0xFFFF0000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    draw_solid_rect(dev, 0, 0, 1280, 100, 0xFFFFFFFF);
    draw_layered(dev, layer, Item{Item::layered, 640, 360, 320, 180, colour});
    dev->SetTexture(0, nullptr);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(t.shown(640 + 100, 360 + 100), colour & 0xFFFFFFu);
    EXPECT_EQ(t.shown(10, 10), 0xFFFFFFu);
  }
  layer->Release();
}

// A frame that draws nothing though a texture changed (a cursor's next
// image) leaves the screen, and what the next frame is weighed against, as
// they were: the next frame shows the new texels where the texture is
// drawn, and redraws only there.
TEST(PresentDamage, ATextureChangedInAFrameThatDrawsNothingShowsInTheNext)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* texture = nullptr;
  ASSERT_EQ(dev->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), S_OK);
  const auto fill = [&](uint32_t colour) {
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) static_cast<uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x] = colour;
    texture->UnlockRect(0);
  };
  const auto frame = [&] {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    draw_solid_rect(dev, 0, 0, 1280, 100, 0xFFFFFFFF);
    draw_textured_rect(dev, texture, 600, 300, 664, 364, 0xFFFFFFFF);
    dev->SetTexture(0, nullptr);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  };
  t.fresh(0xFF000000);
  fill(0xFFFF0000);
  frame();
  frame();
  fill(0xFF00FF00);
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  EXPECT_EQ(t.shown(630, 330), 0xFF0000u) << "a frame that draws nothing shows what was shown";
  EXPECT_TRUE(dev->impl().shown_ops_valid) << "and the next frame is weighed against it";
  frame();
  EXPECT_EQ(t.shown(630, 330), 0x00FF00u);
  EXPECT_EQ(t.shown(10, 10), 0xFFFFFFu);
  EXPECT_EQ(t.shown(700, 400), 0x102030u);
  texture->Release();
}

// A character moving every frame over still layers, under a window that
// tests depth, with a snapshot of the scene taken after the window: the
// layers under the character are put back from what was kept of them
// rather than drawn again. Each frame must show what it shows drawn whole.
TEST(PresentDamage, AnAnimatedLayerOverStillOnesShowsWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::vector<uint32_t> stripes(64 * 64);
  for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = (i / 64 + i % 64) % 7 < 3 ? 0xFF4080C0u : 0xFFC08040u;
  IDirect3DTexture9* picture = make_argb_texture(dev, 64, 64, stripes.data());
  ASSERT_NE(picture, nullptr);
  IDirect3DTexture9* layer = nullptr;
  ASSERT_EQ(dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &layer, nullptr),
            S_OK);
  IDirect3DTexture9* snapshot = nullptr;
  ASSERT_EQ(
      dev->CreateTexture(320, 180, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &snapshot, nullptr),
      S_OK);
  auto frame = [&](int k) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    draw_textured_rect(dev, picture, 0, 0, 1280, 720, 0xC0FFFFFF);
    draw_solid_rect(dev, 0, 300, 1280, 340, 0x80FFFFFF);
    // The character sways by a pixel or two and changes colour.
    draw_layered(dev, layer,
                 Item{Item::layered, 560 + (k * 7) % 5 - 2, 200 + k % 3, 160, 300, 0xFF00FF00u ^ uint32_t(k)});
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    draw_solid_rect(dev, 100, 440, 1180, 620, 0xA0202020);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* level = nullptr;
    dev->GetBackBuffer(0, 0, 0, &back);
    snapshot->GetSurfaceLevel(0, &level);
    dev->StretchRect(back, nullptr, level, nullptr, D3DTEXF_LINEAR);
    level->Release();
    back->Release();
    draw_solid_rect(dev, 620, 420, 650, 450, 0xFFFFFF00);
    dev->SetTexture(0, nullptr);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  };
  constexpr int kFrames = 8;
  t.fresh(0xFF000000);
  // From the second frame on each is redrawn in part. Read only from the
  // window: a read of the device would open the next frame, which is then
  // drawn whole.
  frame(kFrames);
  std::vector<std::vector<uint32_t>> redrawn;
  for (int k = 0; k < kFrames; ++k) {
    frame(k);
    redrawn.push_back(t.shown_picture());
  }
  const std::vector<uint32_t> last_snapshot = snapshot_pixels(dev, snapshot);
  for (int k = 0; k < kFrames; ++k) {
    t.pixel(0, 0);
    frame(k);
    const std::vector<uint32_t> whole = t.shown_picture();
    EXPECT_EQ(picture_difference(redrawn[size_t(k)], whole, 1280), "") << "frame " << k;
  }
  EXPECT_TRUE(snapshot_pixels(dev, snapshot) == last_snapshot) << "the snapshot of the last frame";
  picture->Release();
  layer->Release();
  snapshot->Release();
}

// Small things drifting all over a still backdrop and window, over a
// cursor that stays still every fourth frame and changes otherwise: once
// the backdrop and window have stayed still a while they are kept for the
// whole screen and put back under the scattered pieces, the cursor's still
// frames among them. Each frame must show what it shows drawn whole.
TEST(PresentDamage, ThingsScatteredOverAStillBackdropShowWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::vector<uint32_t> stripes(64 * 64);
  for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = (i / 64 * 3 + i % 64) % 11 < 4 ? 0xFF305070u : 0xFF907030u;
  IDirect3DTexture9* picture = make_argb_texture(dev, 64, 64, stripes.data());
  ASSERT_NE(picture, nullptr);
  auto frame = [&](int k) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    draw_textured_rect(dev, picture, 0, 0, 1280, 720, 0xE0FFFFFF);
    draw_solid_rect(dev, 500, 380, 780, 640, 0x90FFFFFF);
    const int blink = k % 4 == 0 ? (k - 1) : k;
    draw_textured_rect(dev, picture, 520, 400 + (blink % 3) * 60, 540, 420 + (blink % 3) * 60,
                       0xFF000000u | uint32_t(blink * 40));
    for (int n = 0; n < 12; ++n) {
      const int x = 30 + (n * 211) % 1200 + (k * (n % 5 + 1)) % 23;
      const int y = 20 + (n * 137) % 660 + (k * (n % 3 + 2)) % 17;
      draw_solid_rect(dev, x, y, x + 7, y + 7, (uint32_t(0x40 + (n * 29 + k * 13) % 0xB0) << 24) | 0xE0F080);
    }
    dev->SetTexture(0, nullptr);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  };
  constexpr int kSettling = 40, kFrames = 8;
  t.fresh(0xFF000000);
  std::vector<std::vector<uint32_t>> redrawn;
  for (int k = 0; k < kSettling + kFrames; ++k) {
    frame(k);
    if (k >= kSettling) redrawn.push_back(t.shown_picture());
  }
  const D3DDeviceImpl& device = dev->impl();
  EXPECT_GT(device.kept_layers.count, 0u) << "the backdrop is put back from what was kept";
  EXPECT_EQ(rect_area(device.kept_layers.area), 1280 * 720);
  for (int k = 0; k < kFrames; ++k) {
    t.pixel(0, 0);
    frame(kSettling + k);
    EXPECT_EQ(picture_difference(redrawn[size_t(k)], t.shown_picture(), 1280), "") << "frame " << kSettling + k;
  }
  picture->Release();
}

// Models placed one after another share every state but their world
// matrix. A frame that differs from the shown one only in a state such
// draws read, not in their vertices, must show that state.
TEST(PresentDamage, AStateTheDrawsReadShowsThoughTheirVerticesStayTheSame)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  const uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
  IDirect3DTexture9* reds = make_argb_texture(dev, 1, 1, &red);
  IDirect3DTexture9* blues = make_argb_texture(dev, 1, 1, &blue);
  ASSERT_NE(reds, nullptr);
  ASSERT_NE(blues, nullptr);
  struct Case {
    const char* name;
    uint32_t factor[2];
    IDirect3DTexture9* texture[2];
    float second_x[2];
  };
  const Case cases[] = {
      {"texture factor", {0xFF00FF00u, 0xFFFF00FFu}, {reds, reds}, {600, 600}},
      {"bound texture", {0xFF00FF00u, 0xFF00FF00u}, {reds, blues}, {600, 600}},
      {"second model's world", {0xFF00FF00u, 0xFF00FF00u}, {reds, reds}, {600, 700}},
  };
  const XyzVertex quad[4] = {
      {0, 0, 0.5f, 0xFFFFFFFF}, {200, 0, 0.5f, 0xFFFFFFFF}, {0, 200, 0.5f, 0xFFFFFFFF}, {200, 200, 0.5f, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    auto frame = [&](int variant) {
      dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
      const D3DMATRIX view = identity(), proj = pixels_to_clip();
      dev->SetTransform(D3DTS_VIEW, &view);
      dev->SetTransform(D3DTS_PROJECTION, &proj);
      dev->SetRenderState(D3DRS_LIGHTING, FALSE);
      dev->SetRenderState(D3DRS_TEXTUREFACTOR, c.factor[variant]);
      dev->SetTexture(0, c.texture[variant]);
      dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_ADD);
      dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
      dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
      dev->SetFVF(kFvfXyz);
      D3DMATRIX world = identity();
      world._41 = 100;
      world._42 = 100;
      dev->SetTransform(D3DTS_WORLD, &world);
      dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
      world._41 = c.second_x[variant];
      dev->SetTransform(D3DTS_WORLD, &world);
      dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
      dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
      dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
      dev->SetTexture(0, nullptr);
      ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    };
    t.fresh(0xFF000000);
    for (int again = 0; again < 3; ++again) frame(0);
    const std::vector<uint32_t> before = t.shown_picture();
    frame(1);
    const std::vector<uint32_t> redrawn = t.shown_picture();
    t.pixel(0, 0);
    frame(1);
    EXPECT_EQ(picture_difference(redrawn, t.shown_picture(), 1280), "") << c.name;
    EXPECT_NE(picture_difference(before, redrawn, 1280), "") << c.name;
  }
  reds->Release();
  blues->Release();
}

// A field's markers are one batch of quads in the world under a perspective
// camera, drawn through a viewport off the screen's corner; some of them
// pulse or shift each frame. What is redrawn around the changed quads, where
// they were and where they are, must show what a whole redraw shows, also
// when a changing quad reaches behind the eye.
TEST(PresentDamage, ChangedQuadsOfAWorldSpaceBatchShowWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::vector<uint32_t> stripes(64 * 64);
  for (size_t i = 0; i < stripes.size(); ++i) stripes[i] = (i / 64 + i % 64) % 5 < 2 ? 0xFF305070u : 0xFF705030u;
  IDirect3DTexture9* picture = make_argb_texture(dev, 64, 64, stripes.data());
  ASSERT_NE(picture, nullptr);
  D3DXMATRIX world, turn, shift, view, proj;
  D3DXMatrixMultiply(&world, D3DXMatrixRotationY(&turn, 0.3f), D3DXMatrixTranslation(&shift, 0.5f, 0.0f, 1.0f));
  const D3DXVECTOR3 eye{0.0f, 6.0f, -12.0f}, at{0.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f};
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  D3DXMatrixPerspectiveFovLH(&proj, 0.8f, 1000.0f / 600.0f, 0.5f, 100.0f);
  const D3DVIEWPORT9 whole_screen{0, 0, 1280, 720, 0.0f, 1.0f}, field{150, 60, 1000, 600, 0.0f, 1.0f};
  const auto quad = [&](float x0, float z0, float x1, float z1, uint32_t color) {
    const XyzVertex v[4] = {{x0, 0, z0, color}, {x1, 0, z0, color}, {x0, 0, z1, color}, {x1, 0, z1, color}};
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof v[0]);
  };
  for (const bool behind_the_eye : {false, true}) {
    auto frame = [&](int k) {
      dev->SetViewport(&whole_screen);
      dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
      draw_textured_rect(dev, picture, 0, 0, 1280, 720, 0xFFFFFFFF);
      dev->SetTexture(0, nullptr);
      dev->SetViewport(&field);
      dev->SetTransform(D3DTS_WORLD, &world);
      dev->SetTransform(D3DTS_VIEW, &view);
      dev->SetTransform(D3DTS_PROJECTION, &proj);
      dev->SetRenderState(D3DRS_LIGHTING, FALSE);
      dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
      dev->SetRenderState(D3DRS_ZENABLE, TRUE);
      dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
      dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
      dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
      dev->SetFVF(kFvfXyz);
      if (behind_the_eye) quad(-1.0f, -20.0f, 1.0f, -2.0f, 0x80FFFFFFu ^ uint32_t(k * 0x30));
      for (int cell = 0; cell < 25; ++cell) {
        const float x = float(cell % 5 - 2) * 1.5f + (cell == k * 7 % 25 ? 0.4f : 0.0f), z = float(cell / 5 - 2) * 1.5f;
        const uint32_t color = cell == k % 25 ? 0xC0FFFF00u : 0xA000C0FFu;
        quad(x - 0.6f, z - 0.6f, x + 0.6f, z + 0.6f, color);
      }
      dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
      dev->SetRenderState(D3DRS_ZENABLE, FALSE);
      dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
      dev->SetViewport(&whole_screen);
      ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    };
    constexpr int kFrames = 6;
    t.fresh(0xFF000000);
    // Read only from the window: a read of the device would open the next
    // frame, which is then drawn whole.
    frame(kFrames);
    std::vector<std::vector<uint32_t>> redrawn;
    for (int k = 0; k < kFrames; ++k) {
      frame(k);
      redrawn.push_back(t.shown_picture());
    }
    for (int k = 0; k < kFrames; ++k) {
      t.pixel(0, 0);
      frame(k);
      EXPECT_EQ(picture_difference(redrawn[size_t(k)], t.shown_picture(), 1280), "")
          << (behind_the_eye ? "with a quad behind the eye" : "quads in front") << ", frame " << k;
    }
  }
  picture->Release();
}

namespace {

// The area of the rectangles the last present redrew; false when it drew
// the whole frame.
bool last_redrawn_area(const D3DDeviceImpl& device, int64_t& area)
{
  std::vector<RECT> places;
  if (!device.recent_changes.since(back_buffer_change{false, {}}, 2, places)) return false;
  area = 0;
  for (const RECT& r : places) area += rect_area(r);
  return true;
}

// Diagonal stripes of two colours over a square of `size` texels.
IDirect3DTexture9* striped_texture(IDirect3DDevice9Ex* dev, uint32_t size, uint32_t slope, uint32_t period,
                                   uint32_t first, uint32_t second)
{
  std::vector<uint32_t> stripes(size_t(size) * size);
  for (size_t i = 0; i < stripes.size(); ++i)
    stripes[i] = (i / size * slope + i % size) % period < period / 2 ? first : second;
  return make_argb_texture(dev, size, size, stripes.data());
}

// Draws `settling` frames and `count` more, keeping how the window shows
// those, redrawn in part; `settled` then looks at the device; then each of
// them is drawn again whole (a read of the device opens the frame before
// it) and must show the same.
void expect_redrawn_as_drawn_whole(TestDevice& t, const std::function<void(int)>& frame, int settling, int count,
                                   const std::function<void()>& settled)
{
  t.fresh(0xFF000000);
  std::vector<std::vector<uint32_t>> redrawn;
  for (int k = 0; k < settling + count; ++k) {
    frame(k);
    if (k >= settling) redrawn.push_back(t.shown_picture());
  }
  settled();
  for (int k = 0; k < count; ++k) {
    t.pixel(0, 0);
    frame(settling + k);
    EXPECT_EQ(picture_difference(redrawn[size_t(k)], t.shown_picture(), 1280), "") << "frame " << settling + k;
  }
}

}  // namespace

// A battle floor left alone: a still floor, walls and a pillar drawn testing
// and writing depth, a figure swaying a pixel and changing its shade among
// them (drawn only where nearer than what lies there), and sparks in
// three places far apart in one batch, a few coming and going each frame,
// some behind the pillar, with a second batch of sparks in two of the places
// every other frame. Once the floor has stayed still a while it is kept,
// with its depth, for the whole screen, and the sparks are redrawn where
// they are, not over the box around the three places. Each frame must show
// what it shows drawn whole.
TEST(PresentDamage, SmallEffectsMovingOverAStillFloorShowWhatWholeRedrawsShow)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* tiles = striped_texture(dev, 64, 2, 10, 0xFF706050u, 0xFF405060u);
  ASSERT_NE(tiles, nullptr);
  const POINT places[] = {{200, 200}, {640, 520}, {1080, 240}};
  auto sparks = [&](int k, int count, int skip, uint32_t colour) {
    for (const POINT& p : places) {
      if (count < 12 && p.x == 640) continue;
      for (int n = 0; n < count; ++n) {
        if ((n + k) % 7 == skip) continue;
        const int x = p.x - 30 + (n * 37 + k * (n % 3 + 1)) % 60, y = p.y - (n * 23 + 2 * k) % 50;
        draw_rect_at_depth(dev, x, y, x + 12, y + 12, (uint32_t(0x30 + (n * 41 + k * 7) % 0xC0) << 24) | colour, 0.4f);
      }
    }
  };
  auto frame = [&](int k) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF101820, 1.0f, 0);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    draw_rect_at_depth(dev, 0, 0, 1280, 300, 0xFF807060, 0.9f);
    draw_rect_at_depth(dev, 0, 300, 1280, 720, 0xFF504030, 0.7f);
    draw_textured_rect(dev, tiles, 100, 320, 1180, 700, 0xFFFFFFFF);
    draw_rect_at_depth(dev, 600, 470, 660, 600, 0xFF303030, 0.3f);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    draw_rect_at_depth(dev, 900 + k % 2, 180, 940 + k % 2, 290, 0xFF9090C0u + uint32_t(k % 3) * 0x101010u, 0.5f);
    dev->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    sparks(k, 12, 0, 0xF0C080);
    if (k % 2 == 0) {
      dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
      sparks(k, 6, -1, 0x6080F0);
      dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    }
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  };
  expect_redrawn_as_drawn_whole(t, frame, 40, 8, [&] {
    const D3DDeviceImpl& device = dev->impl();
    EXPECT_GT(device.kept_layers.count, 0u) << "the floor is put back from what was kept";
    EXPECT_NE(device.kept_layers.depth_of, nullptr) << "with the depth it leaves";
    int64_t area = -1;
    EXPECT_TRUE(last_redrawn_area(device, area));
    EXPECT_LT(area, 60000) << "the sparks where they are, not the box around the three places";
  });
  tiles->Release();
}

// Three menus soften what lies behind them through one texture, as the
// camp's do: a copy of the whole screen into it, drawn back softened, then
// a copy of each menu's place, drawn back in the menu; a cursor moves in
// one of them. Each frame redraws only around the cursor, though the
// texture holds the last copy when the next frame begins, and must show
// what it shows drawn whole.
TEST(PresentDamage, MenusSofteningTheirBackdropsThroughOneTextureRedrawOnlyAroundTheCursor)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* picture = striped_texture(dev, 64, 3, 10, 0xFF2050A0u, 0xFFA05020u);
  ASSERT_NE(picture, nullptr);
  IDirect3DTexture9* shared = nullptr;
  ASSERT_EQ(
      dev->CreateTexture(1024, 1024, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &shared, nullptr),
      S_OK);
  // Copies `from` into the shared texture at its corner, scaled to `size`,
  // and draws it back over `from`, moved by `shift`.
  auto soften = [&](const RECT& from, SIZE size, int shift, uint32_t colour) {
    IDirect3DSurface9* back = nullptr;
    IDirect3DSurface9* level = nullptr;
    dev->GetBackBuffer(0, 0, 0, &back);
    shared->GetSurfaceLevel(0, &level);
    const RECT to{0, 0, size.cx, size.cy};
    dev->StretchRect(back, &from, level, &to, D3DTEXF_LINEAR);
    level->Release();
    back->Release();
    const float l = float(from.left + shift) - 0.5f, tp = float(from.top + shift) - 0.5f;
    const float r = float(from.right + shift) - 0.5f, b = float(from.bottom + shift) - 0.5f;
    const float u = float(size.cx) / 1024.0f, v = float(size.cy) / 1024.0f;
    const TlTexVertex quad[4] = {{l, tp, 0, 1, colour, 0, 0},
                                 {r, tp, 0, 1, colour, u, 0},
                                 {l, b, 0, 1, colour, 0, v},
                                 {r, b, 0, 1, colour, u, v}};
    dev->SetTexture(0, shared);
    dev->SetFVF(kFvfTlTex);
    dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
  };
  const RECT menus[] = {{60, 100, 260, 400}, {900, 80, 1200, 500}};
  auto frame = [&](int k) {
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    draw_textured_rect(dev, picture, 0, 0, 1280, 720, 0xFFFFFFFF);
    soften(RECT{0, 0, 1280, 720}, SIZE{1024, 720}, 2, 0x80FFFFFF);
    for (const RECT& menu : menus) {
      soften(menu, SIZE{menu.right - menu.left, menu.bottom - menu.top}, 1, 0xC0FFFFFF);
      draw_solid_rect(dev, menu.left, menu.top, menu.right, menu.bottom, 0x60102040);
    }
    draw_solid_rect(dev, 70, 120 + (k % 4) * 60, 250, 160 + (k % 4) * 60, 0xA0F0F0FF);
    dev->SetTexture(0, nullptr);
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  };
  expect_redrawn_as_drawn_whole(t, frame, 4, 6, [&] {
    int64_t area = -1;
    EXPECT_TRUE(last_redrawn_area(dev->impl(), area)) << "the frame is redrawn in part";
    EXPECT_LT(area, 40000) << "around the cursor alone";
  });
  picture->Release();
  shared->Release();
}
