// What a player sees of the log's backdrop and the guide's table, read
// back from the back buffer of a hidden window.
#include <gtest/gtest.h>

#include <cmath>

#include "backends/d3d_app.h"
#include "battle/hud/manual_draw.h"
#include "battle/kit/hud_kit.h"
#include "runtime/draw.h"
#include "support/offscreen_device.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

class HudPixels : public battle_kit::HudFixture {
 protected:
  void SetUp() override
  {
    ASSERT_TRUE(create_offscreen_device());
    d3d_device()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kWhite, 1.0f, 0);
  }
  void TearDown() override { D3DApp::Destroy(); }

  // The frame's 2D state, as the game sets it before the cores draw.
  void draw_core()
  {
    IDirect3DDevice9Ex* d = d3d_device();
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->BeginScene();
    const tobiro::draw::draw_state_t state = tobiro::draw::top_level_state();
    core->draw_nodes.prepare_pass(state);
    core->draw_nodes.draw_pass(state);
    d3d_device()->EndScene();
  }
  static int grey(std::uint32_t argb) { return int(argb & 0xFF); }
};

// The backdrop darkens the bottom 144 rows by half, shading off over its
// top 24; above it the screen shows through.
TEST_F(HudPixels, TheLogBackdropCoversTheBottomRows)
{
  cockpit.write_log(1, u"Crow takes 12 damage.", {});
  for (int i = 0; i < 10; ++i) frame();
  draw_core();
  const back_buffer_copy screen;
  EXPECT_NEAR(grey(screen.pixel(1200, 710)), 0x7F, 2);
  EXPECT_NEAR(grey(screen.pixel(1200, 600)), 0x7F, 2);
  const int shading = grey(screen.pixel(1200, 588));
  EXPECT_GT(shading, 0x80);
  EXPECT_LT(shading, 0xFF);
  EXPECT_EQ(screen.pixel(1200, 570), kWhite);
}

// The guide's header band and cells over the screen; the bands take their
// colours at 70 % cover.
TEST_F(HudPixels, TheGuideDrawsItsBandsInPlace)
{
  tobiro::Interface::manual_draw_t guide(NAN, 0.0);
  d3d_device()->BeginScene();
  guide.draw();
  d3d_device()->EndScene();
  const back_buffer_copy screen;
  EXPECT_EQ(screen.pixel(40, 300), kWhite);
  const std::uint32_t header = screen.pixel(400, 66 + 20);
  EXPECT_LT(header & 0xFF, 0x60u);
  const std::uint32_t first_column = screen.pixel(150, 66 + 100);
  EXPECT_GT(first_column & 0xFF, (first_column >> 16) & 0xFF);
  EXPECT_EQ(screen.pixel(640, 700), kWhite);
}

}  // namespace
