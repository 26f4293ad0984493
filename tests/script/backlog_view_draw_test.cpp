// The backlog view as the player sees it: the shade, the highlighted entry
// and the entries' text with its shadow, read back from the back buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "backends/d3d_fixture.h"
#include "backends/text_startup.h"
#include "script/message/backlog.h"
#include "script/message/backlog_view.h"
#include "script/message/backlog_view_draw.h"
#include "script/system_flags.h"

namespace {

FontDesc Sans(std::int32_t height)
{
  FontDesc d{};
  d.font.lfHeight = height;
  d.font.lfWeight = 400;
  const std::u16string_view face = u"DejaVu Sans";
  std::copy(face.begin(), face.end(), d.font.lfFaceName);
  return d;
}

// The whole back buffer read once, alpha forced to 0xFF.
std::vector<uint32_t> BackBuffer(IDirect3DDevice9Ex* dev)
{
  IDirect3DSurface9* back = nullptr;
  dev->GetBackBuffer(0, 0, 0, &back);
  IDirect3DSurface9* copy = nullptr;
  dev->CreateOffscreenPlainSurface(1280, 720, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr);
  dev->GetRenderTargetData(back, copy);
  D3DLOCKED_RECT locked{};
  std::vector<uint32_t> pixels(1280 * 720);
  if (copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == S_OK) {
    for (int y = 0; y < 720; ++y)
      for (int x = 0; x < 1280; ++x)
        pixels[y * 1280 + x] = static_cast<const uint32_t*>(locked.pBits)[y * (locked.Pitch / 4) + x] | 0xFF000000u;
    copy->UnlockRect();
  }
  copy->Release();
  back->Release();
  return pixels;
}

bool Near(uint32_t argb, int r, int g, int b)
{
  return std::abs(int(argb >> 16 & 0xFF) - r) <= 2 && std::abs(int(argb >> 8 & 0xFF) - g) <= 2 &&
         std::abs(int(argb & 0xFF) - b) <= 2;
}

class BacklogViewDrawTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    text_engine::Initialize();
    StoreSystemFlagValue(AdvEffectEnable, 0);
  }
  void TearDown() override
  {
    painter_.Release();
    text_engine::Shutdown();
    D3DFixture::TearDown();
  }
  void DrawOnWhite()
  {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    dev()->BeginScene();
    painter_.Draw(view_, ComputeMessageScreenMetrics(1280, 720), Sans(26), 0);
    dev()->EndScene();
  }

  MessageBacklog backlog_;
  BacklogViewEnvironment env_;
  BacklogView view_{backlog_, env_};
  BacklogPainter painter_;
};

TEST_F(BacklogViewDrawTest, ShadeHighlightAndShadowedText)
{
  for (const char16_t* text : {u"First words", u"Second words", u"Third words", u"Fourth words"})
    backlog_.RecordLog(text, u"Ria", nullptr, nullptr);
  view_.OpenBacklog(false);
  ASSERT_EQ(view_.selected(), 3);
  DrawOnWhite();

  // White under a half black shade; the newest quarter under the blue
  // highlight as well.
  EXPECT_TRUE(Near(pixel(5, 100), 127, 127, 127)) << std::hex << pixel(5, 100);
  EXPECT_TRUE(Near(pixel(5, 640), 31, 31, 152)) << std::hex << pixel(5, 640);
  const std::vector<uint32_t> screen = BackBuffer(dev());
  int bright = 0, dark = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 1280; ++x) {
      const uint32_t p = screen[y * 1280 + x];
      bright += Near(p, 255, 255, 255);
      dark += Near(p, 16, 16, 16);
    }
  EXPECT_GT(bright, 100);  // the name and the line
  EXPECT_GT(dark, 50);     // their shadow

  view_.CloseBacklog();
  DrawOnWhite();  // without effects: gone at once
  EXPECT_FALSE(view_.exists());
  EXPECT_EQ(pixel(5, 100), 0xFFFFFFFFu);
}

}  // namespace
