// Textures made, or filled by copies of the back buffer, while frames are
// held: a frame that draws one stays held (redrawn only where it differs
// from the last one), and shows what the same frame drawn whole shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/d3d9_impl.h"
#include "platform/d3d_test_device.h"

namespace {

constexpr int kWidth = 1280;

IDirect3DTexture9* make_target(IDirect3DDevice9Ex* dev, uint32_t size)
{
  IDirect3DTexture9* texture = nullptr;
  if (FAILED(dev->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                nullptr)))
    return nullptr;
  return texture;
}

// The back buffer under `from` copied into the whole of `texture`, then the
// texture drawn back a little aside, half see-through: a menu box's
// softened backdrop.
void copy_and_draw_backdrop(IDirect3DDevice9Ex* dev, IDirect3DTexture9* texture, const RECT& from)
{
  IDirect3DSurface9* back = nullptr;
  IDirect3DSurface9* level = nullptr;
  dev->GetBackBuffer(0, 0, 0, &back);
  texture->GetSurfaceLevel(0, &level);
  EXPECT_EQ(dev->StretchRect(back, &from, level, nullptr, D3DTEXF_POINT), S_OK);
  draw_textured_rect(dev, texture, from.left + 3, from.top + 3, from.right + 3, from.bottom + 3, 0x80FFFFFF);
  level->Release();
  back->Release();
}

// The scene under the copies: a backdrop and a block moving a little each
// frame `k`, under and beside where the copies are taken.
void draw_scene(IDirect3DDevice9Ex* dev, int k)
{
  dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF102030, 1.0f, 0);
  dev->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  draw_solid_rect(dev, 0, 0, kWidth, 200, 0xFF406080);
  draw_solid_rect(dev, 180 + 13 * k, 150 + 5 * (k % 3), 300 + 13 * k, 330, 0xC0E0A020u ^ uint32_t(k * 0x10));
}

void end_scene(IDirect3DDevice9Ex* dev)
{
  dev->SetTexture(0, nullptr);
  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
}

// Draws frame `k` as a held frame following frame `k - 1`, then drawn whole
// (a read of the back buffer opens the frame that follows it); the pictures
// must be equal. True when the first frame was held.
bool held_and_like_whole(TestDevice& t, const std::function<void(int)>& frame, int k)
{
  IDirect3DDevice9Ex* dev = t.device();
  const D3DDeviceImpl& device = dev->impl();
  auto present = [&] { EXPECT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK); };
  frame(k - 1);
  present();
  frame(k);
  const bool held = device.frame_kind == D3DDeviceImpl::FrameKind::determined;
  present();
  const std::vector<uint32_t> redrawn = t.shown_picture();
  t.pixel(0, 0);
  frame(k);
  present();
  EXPECT_EQ(picture_difference(redrawn, t.shown_picture(), kWidth), "") << "frame " << k;
  return held;
}

}  // namespace

// A picture of the scene taken once and shown in every frame after, with no
// copy into its texture again. A frame drawn whole in between (here after a
// read of the back buffer; in the game after a texture is made or let go
// of) leaves what the texture holds unknown to the frames after it; they
// must still be held, not drawn whole for as long as the picture shows.
TEST(PresentCopyTargets, APictureTakenOnceKeepsTheFramesThatShowItHeldAfterAFrameDrawnWhole)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* picture = make_target(dev, 256);
  ASSERT_NE(picture, nullptr);
  const RECT taken{100, 100, 356, 356};
  auto frame = [&](int k) {
    draw_scene(dev, k);
    draw_textured_rect(dev, picture, 800, 300, 1056, 556, 0xFFFFFFFF);
    end_scene(dev);
  };
  // Taken in a held frame (the reset leaves the first frame open).
  t.fresh(0xFF000000);
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  draw_scene(dev, 0);
  copy_and_draw_backdrop(dev, picture, taken);
  end_scene(dev);
  ASSERT_EQ(dev->impl().frame_kind, D3DDeviceImpl::FrameKind::determined);
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  std::string held;
  for (int k = 1; k <= 6; ++k) held += held_and_like_whole(t, frame, k) ? 'h' : 'o';
  EXPECT_EQ(held, "hhhhhh") << "h a held frame, o one drawn whole";
  // Let go of, it is no copy target any more: a texture made at its address
  // would be taken for it.
  const IDirect3DBaseTexture9* address = picture;
  picture->Release();
  const std::vector<const IDirect3DBaseTexture9*>& targets = dev->impl().copy_targets;
  EXPECT_EQ(std::count(targets.begin(), targets.end(), address), 0);
}

// Two menu boxes soften their backdrops through one texture, the second
// copying into it after the first box drew it; the boxes overlap, so the
// second copy takes in the first box. The frame is held and each box shows
// the scene under it as drawn whole.
TEST(PresentCopyTargets, TwoBoxesSofteningTheirBackdropsThroughOneTextureKeepTheFrameHeld)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* shared = make_target(dev, 256);
  ASSERT_NE(shared, nullptr);
  struct Case {
    const char* name;
    RECT first, second;
  };
  const Case cases[] = {
      {"overlapping", {150, 120, 406, 376}, {300, 250, 556, 506}},
      {"apart", {150, 120, 406, 376}, {900, 400, 1156, 656}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto frame = [&](int k) {
      draw_scene(dev, k);
      copy_and_draw_backdrop(dev, shared, c.first);
      copy_and_draw_backdrop(dev, shared, c.second);
      draw_solid_rect(dev, 1000 - 11 * k, 40, 1040 - 11 * k, 80, 0xFFFFFFFF);
      end_scene(dev);
    };
    t.fresh(0xFF000000);
    frame(0);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    std::string held;
    for (int k = 1; k <= 6; ++k) held += held_and_like_whole(t, frame, k) ? 'h' : 'o';
    EXPECT_EQ(held, "hhhhhh") << "h a held frame, o one drawn whole";
  }
  shared->Release();
}

// A frame that makes a texture (a text or a picture loaded as it is first
// shown) and draws it stays held.
TEST(PresentCopyTargets, ATextureMadeInAFrameKeepsTheFrameHeld)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  std::vector<IDirect3DTexture9*> made;
  auto frame = [&](int k) {
    draw_scene(dev, k);
    const std::vector<uint32_t> pixels(16, 0xFF000000u | uint32_t(0x203040 * (k + 1)));
    made.push_back(make_argb_texture(dev, 4, 4, pixels.data()));
    draw_textured_rect(dev, made.back(), 600 + 7 * k, 500, 700 + 7 * k, 560, 0xFFFFFFFF);
    end_scene(dev);
  };
  t.fresh(0xFF000000);
  frame(0);
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  std::string held;
  for (int k = 1; k <= 4; ++k) held += held_and_like_whole(t, frame, k) ? 'h' : 'o';
  EXPECT_EQ(held, "hhhh") << "h a held frame, o one drawn whole";
  for (IDirect3DTexture9* texture : made) texture->Release();
}

// A still screen whose menu boxes soften their backdrops through one texture
// every frame, with a cursor blinking between them over a layer that samples
// the first box's copy: the copies change nothing, so the layers under the
// cursor are kept across them and put back, and what is drawn over them
// still samples the copy it follows. Each frame shows what it shows drawn
// whole.
TEST(PresentCopyTargets, LayersUnderABlinkingCursorAreKeptAcrossCopiesThatChangeNothing)
{
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* shared = make_target(dev, 256);
  ASSERT_NE(shared, nullptr);
  const RECT first{150, 120, 406, 376}, second{900, 400, 1156, 656};
  auto frame = [&](int k) {
    draw_scene(dev, 0);
    copy_and_draw_backdrop(dev, shared, first);
    if (k % 2) draw_solid_rect(dev, 200, 420, 320, 450, 0xFFF0F0F0);
    // Filtered otherwise than the box, so that it is a draw of its own.
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    draw_textured_rect(dev, shared, 180, 400, 436, 656, 0x80FFFFFF);
    dev->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    copy_and_draw_backdrop(dev, shared, second);
    end_scene(dev);
  };
  t.fresh(0xFF000000);
  frame(0);
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
  for (const int last : {5, 6}) {
    SCOPED_TRACE(last);
    for (int k = 1; k <= last; ++k) {
      frame(k);
      ASSERT_EQ(dev->impl().frame_kind, D3DDeviceImpl::FrameKind::determined);
      ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    }
    // The clear, the scene, the first copy and its box.
    EXPECT_EQ(dev->impl().kept_layers.count, 4u);
    const std::vector<uint32_t> redrawn = t.shown_picture();
    t.pixel(0, 0);
    frame(last);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(picture_difference(redrawn, t.shown_picture(), kWidth), "");
  }
  shared->Release();
}
