// Draws gathered into one batch while states are set between them: a state
// put back before the next draw leaves them in one batch, one that differs
// still gives each draw its own states.
#include <gtest/gtest.h>

#include <functional>

#include "platform/d3d9_impl.h"
#include "platform/d3d_test_device.h"

namespace {

TEST(KeptBatchStates, DrawsJoinOnlyWhenTheStatesTheyReadAreTheBatchsOwn)
{
  TestDevice& t = TestDevice::get();
  t.fresh();
  IDirect3DDevice9Ex* dev = t.device();
  const uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
  IDirect3DTexture9* red = make_argb_texture(dev, 1, 1, &kRed);
  IDirect3DTexture9* blue = make_argb_texture(dev, 1, 1, &kBlue);
  ASSERT_TRUE(red && blue);
  dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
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
  dev->SetTexture(0, nullptr);
  red->Release();
  blue->Release();
}

}  // namespace
