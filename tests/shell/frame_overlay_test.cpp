/*
 * Checks the frame overlay in three parts: the text made from given facts, the font height for a
 * screen width, and the two draws that reach a recording text service. The last part works through
 * global window and visibility state, which has to be set before DrawFrameOverlay is called.
 */
#include "shell/frame_overlay.h"

#include "platform/d3d_test_device.h"
#include "platform/font_desc.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/shell_services.h"
#include "shell/window_proc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameOverlay, TextOfAFixedState)
{
  frame_overlay_facts facts{59.94, false, 1280, 720, false, 60, "X8R8G8B8", "A8R8G8B8", 12, -3};
  EXPECT_EQ(FrameOverlayText(facts), u"FPS=59.94\r\n1280x720(Win:60Hz)\r\nX8R8G8B8(A8R8G8B8)\r\n(12,-3)");
  facts = {120.0, true, 1920, 1080, true, 144, "X8R8G8B8", "X8R8G8B8", 0, 0};
  EXPECT_EQ(FrameOverlayText(facts), u"FPS=120.00 REC\r\n1920x1080(Full:144Hz)\r\nX8R8G8B8(X8R8G8B8)\r\n(0,0)");
}

TEST(FrameOverlay, FontGrowsWithTheSquareRootOfTheWidth)
{
  struct row {
    // From 1280 up, the rows fit 13 * sqrt(width / 1280) cut to a whole number: 1920 gives 15.9,
    // so 15. At 640 that would be 9, but the height stays at 13.
    int width, height;
  } rows[] = {{640, 13}, {1280, 13}, {1920, 15}, {2560, 18}, {3840, 22}};
  for (const row& r : rows) EXPECT_EQ(FrameOverlayFontHeight(r.width), r.height) << r.width;
}

struct test_device : null_device_service {
  IDirect3DDevice9Ex* direct3d_device() override { return TestDevice::get().device(); }
};

struct recorded_text : null_text_service {
  struct draw {
    int x, y;
    uint32_t colour;
    int height;
  };
  bool draw_text(const FontDesc& font, const std::u16string&, int x, int y, uint32_t colour) override
  {
    draws.push_back({x, y, colour, font.font.lfHeight});
    return true;
  }
  std::vector<draw> draws;
};

TEST(FrameOverlay, GreenOverABlackShadowAtTheGameAreaCorner)
{
  test_device device;
  recorded_text text;
  const scoped_install<device_service> with_device(shell_device(), device);
  const scoped_install<text_service> with_text(shell_text(), text);
  main_window::screen_width = 1920;
  // The area starts 60 down, so the text must follow its corner and not the window's.
  main_window::game_area.rect = RECT{0, 60, 1920, 1140};

  frame_overlay_visible = false;
  DrawFrameOverlay();
  EXPECT_TRUE(text.draws.empty());

  frame_overlay_visible = true;
  DrawFrameOverlay();
  // Put back before the ASSERT, which would leave the test early on failure.
  frame_overlay_visible = false;
  ASSERT_EQ(text.draws.size(), 2u);
  // The shadow is drawn first, 2 to the right and 2 down, so the green text lies over it.
  EXPECT_EQ(text.draws[0].x, 2);
  EXPECT_EQ(text.draws[0].y, 62);
  EXPECT_EQ(text.draws[0].colour, 0xFF000000u);
  EXPECT_EQ(text.draws[1].x, 0);
  EXPECT_EQ(text.draws[1].y, 60);
  EXPECT_EQ(text.draws[1].colour, 0xFF00FF00u);
  EXPECT_EQ(text.draws[1].height, 15);
}

}  // namespace
