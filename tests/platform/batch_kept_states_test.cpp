// Draws gathered into one batch while states are set between them: a state
// put back before the next draw leaves them in one batch, one that differs
// still gives each draw its own states.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/d3d9_impl.h"
#include "platform/d3d_test_device.h"

namespace {

// A red and a blue texel, each drawn as it stands.
class KeptBatchStates : public ::testing::Test {
 protected:
  void SetUp() override
  {
    t.fresh();
    const uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
    red = make_argb_texture(dev, 1, 1, &kRed);
    blue = make_argb_texture(dev, 1, 1, &kBlue);
    ASSERT_TRUE(red && blue);
    dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  }
  void TearDown() override
  {
    dev->SetTexture(0, nullptr);
    if (red) red->Release();
    if (blue) blue->Release();
  }
  TestDevice& t = TestDevice::get();
  IDirect3DDevice9Ex* dev = t.device();
  IDirect3DTexture9* red = nullptr;
  IDirect3DTexture9* blue = nullptr;
};

TEST_F(KeptBatchStates, DrawsJoinOnlyWhenTheStatesTheyReadAreTheBatchsOwn)
{
  // Each case's frame is held from its clear to its present.
  ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);

  struct Case {
    const char* what;
    // Between the first quad (red) and the second.
    std::function<void()> between;
    IDirect3DBaseTexture9* second;  // none: no second quad
    size_t batches;
    uint32_t first_shows, second_shows;
  };
  const Case cases[] = {
      {"a texture set and put back", [&] { dev->SetTexture(0, blue); }, red, 1, 0xFF0000, 0xFF0000},
      {"a render state set and put back",
       [&] {
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
         dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
       },
       red, 1, 0xFF0000, 0xFF0000},
      {"another texture", [] {}, blue, 2, 0xFF0000, 0x0000FF},
      {"another stage operation", [&] { dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE); }, red, 2,
       0xFF0000, 0x00FF00},
      {"a texture set after the last draw", [&] { dev->SetTexture(0, blue); }, nullptr, 1, 0xFF0000, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    const size_t before = dev->impl().deferred_count;
    draw_textured_rect(dev, red, 100, 100, 200, 200, 0xFF00FF00u);
    c.between();
    if (c.second) draw_textured_rect(dev, c.second, 300, 100, 400, 200, 0xFF00FF00u);
    dev->EndScene();
    EXPECT_EQ(dev->impl().deferred_count - before, c.batches);
    ASSERT_EQ(dev->PresentEx(nullptr, nullptr, nullptr, nullptr, 0), S_OK);
    EXPECT_EQ(t.shown(150, 150), c.first_shows);
    EXPECT_EQ(t.shown(350, 150), c.second_shows);
  }
}

// A batch still gathering after a state was set is sent before the texels
// it draws into are read: a read-only lock of its target sees the draw.
TEST_F(KeptBatchStates, AReadOfTheTargetSeesTheDrawsStillGathering)
{
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(dev->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
            S_OK);
  IDirect3DSurface9 *back = nullptr, *surface = nullptr;
  dev->GetBackBuffer(0, 0, 0, &back);
  target->GetSurfaceLevel(0, &surface);
  dev->SetRenderTarget(0, surface);
  dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  draw_textured_rect(dev, red, 0, 0, 64, 64, 0xFF00FF00u);
  dev->SetTexture(0, blue);

  D3DLOCKED_RECT locked{};
  ASSERT_EQ(target->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), S_OK);
  uint32_t texel = 0;
  std::memcpy(&texel, static_cast<const uint8_t*>(locked.pBits) + 32 * locked.Pitch + 32 * 4, sizeof texel);
  target->UnlockRect(0);
  EXPECT_EQ(texel & 0xFFFFFFu, 0xFF0000u);

  dev->SetRenderTarget(0, back);
  surface->Release();
  back->Release();
  target->Release();
}

}  // namespace
