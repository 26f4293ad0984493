// A determined frame that differs from the one the back buffer holds is
// redrawn only where it differs. Whatever it redraws, the picture must be
// the one a whole redraw gives: random scenes change a little each frame,
// and each picture is checked against the same frame drawn whole.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/d3d_test_device.h"

namespace {

struct XyzVertex {
  float x, y, z;
  uint32_t color;
};
constexpr uint32_t kFvfXyz = D3DFVF_XYZ | D3DFVF_DIFFUSE;

struct Item {
  enum Kind { solid, textured, projected, cleared, pictured } kind = solid;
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

void draw_scene(IDirect3DDevice9Ex* dev, const std::vector<Item>& items, IDirect3DTexture9* texture,
                IDirect3DTexture9* picture)
{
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
  auto present = [&] { ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };

  std::mt19937 random(20261214);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto random_item = [&] {
    Item item;
    item.kind = Item::Kind(pick(0, 4));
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

  t.fresh(0xFF000000);
  draw_scene(dev, items, texture, picture);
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
    draw_scene(dev, items, texture, picture);
    present();
    const std::vector<uint32_t> redrawn = t.shown_picture();

    // The same frame drawn whole: a read of the back buffer opens the frame
    // so that nothing of the last one is kept.
    EXPECT_EQ(t.pixel(0, 0) & 0xFFFFFFu, redrawn[0]);
    draw_scene(dev, items, texture, picture);
    present();
    const std::vector<uint32_t> whole = t.shown_picture();
    ASSERT_EQ(redrawn.size(), whole.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < whole.size(); ++i)
      if (redrawn[i] != whole[i] && differing++ == 0) first = i;
    ASSERT_EQ(differing, 0u) << "step " << step << ": first at (" << first % 1280 << ", " << first / 1280 << ")";

    // Drawn once more as a held frame, so the next step redraws only part.
    draw_scene(dev, items, texture, picture);
    present();
  }
  texture->Release();
  picture->Release();
}
