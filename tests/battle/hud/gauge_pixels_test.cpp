/*
 * Draws the gauges into the back buffer of an offscreen device and compares single pixels with the
 * expected colours.
 */
#include <gtest/gtest.h>

#include "backends/d3d_app.h"
#include "backends/device_lifetime.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/hp_drawers.h"
#include "gauge_world.h"
#include "runtime/core.h"
#include "runtime/draw.h"
#include "shell/main_window.h"
#include "support/offscreen_device.h"

namespace {

// Differs from both the bar and its black frame, so a pixel that nothing drew on can be told
// apart.
constexpr std::uint32_t kClear = 0xFF203040u;

class GaugePixels : public gauge_world::GaugeFixture {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(create_offscreen_device());
    // The pixel positions below assume a game area of 1280 by 720.
    main_window::game_area.rect = RECT{0, 0, 1280, 720};
  }
  void TearDown() override { D3DApp::Destroy(); }

  void draw()
  {
    d3d_device()->BeginScene();
    d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET, kClear, 1.0f, 0);
    const tobiro::draw::draw_state_t state = tobiro::draw::top_level_state();
    // Nodes are sorted and prepared before they are drawn, all within one scene.
    core->draw_nodes.sort_if_changed();
    core->draw_nodes.prepare_pass(state);
    core->draw_nodes.draw_pass(state);
    d3d_device()->EndScene();
  }
};

// The player's bar spans x 136 to 252 on rows 33 to 37 of the screen, in a
// black frame one pixel wider; half the HP fills it to x 194.
TEST_F(GaugePixels, TheHpBarFillsItsRowToTheShownHp)
{
  cockpit.setup_gauges(7, 3, {50, 0, 0}, {100, 0, 0}, 1);
  frame();
  draw();
  const back_buffer_copy shot;
  // Half the HP is above the low ratio of 0.25, so the filled part has the normal colour. Row 32
  // is the frame's upper edge, while row 40 and x 260 lie outside it.
  EXPECT_EQ(shot.pixel(140, 35), 0xFF36C100u);
  EXPECT_EQ(shot.pixel(190, 35), 0xFF36C100u);
  EXPECT_EQ(shot.pixel(200, 35), 0xFF000000u);
  EXPECT_EQ(shot.pixel(250, 35), 0xFF000000u);
  EXPECT_EQ(shot.pixel(190, 32), 0xFF000000u);
  EXPECT_EQ(shot.pixel(190, 40), kClear);
  EXPECT_EQ(shot.pixel(260, 35), kClear);
}

}  // namespace
