// The stage sandbox's head-up display drawn headless: the log's backdrop
// along the bottom and the help page's table in the middle of the screen.
#include <gtest/gtest.h>

#include <memory>

#include "backends/d3d_fixture.h"
#include "app/stage_sandbox.h"
#include "battle/hud/alarm_overlays.h"
#include "battle/hud/arrow.h"
#include "battle/hud/cockpit.h"
#include "battle/hud/cockpit_maker.h"
#include "battle/hud/dynamic_log.h"
#include "battle/hud/pop_any.h"
#include "battle/hud/radar.h"
#include "foundation/service_slot.h"
#include "runtime/draw.h"
#include "runtime/inputter.h"

namespace {

using tobiro::sandbox::sandbox_t;

// Builds a sandbox showing its HUD for each test, with the game's cockpit maker in the slot. Tests
// advance it with run_for and, where pixels matter, render it once with draw_hud.
class SandboxHud : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    sandbox = tobiro::pre_shared::make<sandbox_t>();
    tobiro::sandbox::show_sandbox_hud(*sandbox);
  }
  void TearDown() override
  {
    sandbox.reset();
    D3DFixture::TearDown();
  }
  void run_for(double seconds)
  {
    // The frame count is cut to a whole number: 2.0 s runs 60 frames and 2.6 s runs 78. Unlike a
    // running clock, each call counts from zero.
    for (int i = 0; i < int(seconds * 30.0); ++i) {
      tobiro::inputter::state_t state;
      state.dt = state.input_dt = 1.0 / 30.0;
      state.live = state.enabled = state.on_top = true;
      sandbox->advancers.advance_pass(state);
    }
  }
  void draw_hud()
  {
    // White is the background so that anything dark the HUD draws lowers a pixel, and an untouched
    // pixel stays exactly 0xFFFFFFFF.
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0);
    // Without the depth test, what is drawn later covers what came before; the blend factors let
    // the background show through by the source's alpha.
    dev()->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev()->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev()->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    dev()->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    dev()->BeginScene();
    const tobiro::draw::draw_state_t top = tobiro::draw::top_level_state();
    // The prepare pass runs over the same top-level state before the draw pass.
    sandbox->draw_nodes.prepare_pass(top);
    sandbox->draw_nodes.draw_pass(top);
    dev()->EndScene();
  }

  // As a member initialiser this runs when the fixture is constructed, ahead of SetUp, so the
  // maker is in its slot by the time the sandbox is made.
  scoped_install<tobiro::Interface::cockpit_maker_t> maker{tobiro::Interface::cockpit_maker(),
                                                           tobiro::Interface::hud_cockpit_maker()};
  std::shared_ptr<sandbox_t> sandbox;
};

TEST_F(SandboxHud, ShowsTheLogAndTheHelpPage)
{
  tobiro::Interface::cockpit_t& cockpit = *sandbox->stage.impl->cockpit_ptr;
  EXPECT_TRUE(cockpit.player_gauge && cockpit.mp_gauge && cockpit.tp_gauge);
  run_for(2.0);
  const auto log = cockpit.current_log.lock();
  ASSERT_TRUE(log);
  EXPECT_EQ(log->lines.size(), 1u);
  draw_hud();
  // The low byte is the blue channel: white has 255 there, and below 0xA0, or 160, something dark
  // has clearly been blended over it.
  EXPECT_LT(pixel(1200, 710) & 0xFF, 0xA0u) << "the log's backdrop";
  EXPECT_LT(pixel(150, 166) & 0xFF, 0xA0u) << "the help page's first column";
  EXPECT_EQ(pixel(20, 300), 0xFFFFFFFFu) << "beside the help page";
}

// The corner radar and the alert from the start, a picture popping up
// over a unit every few seconds, and the arrow once the camera is set.
TEST_F(SandboxHud, ShowsTheRadarTheAlertAPopUpAndAnArrow)
{
  tobiro::Interface::cockpit_t& cockpit = *sandbox->stage.impl->cockpit_ptr;
  ASSERT_TRUE(cockpit.radar);
  EXPECT_EQ(cockpit.radar->mode, tobiro::Interface::radar_t::kCorner);
  run_for(2.6);
  const auto alert = cockpit.alert.lock();
  ASSERT_TRUE(alert);
  EXPECT_TRUE(alert->held);
  int pop_ups = 0;
  // The cast gives null for nodes of other types, so each pop-up adds one and the rest add
  // nothing.
  for (const auto& node : sandbox->owned)
    pop_ups += dynamic_cast<tobiro::Interface::POP_ANY::pop_any_t*>(node.get()) != nullptr;
  EXPECT_EQ(pop_ups, 1);
  // The static cast below checks nothing at run time, so the test first makes sure that there is
  // exactly one kept object to read as the arrow.
  ASSERT_EQ(sandbox->kept.size(), 1u);
  EXPECT_EQ(std::static_pointer_cast<tobiro::Interface::arrow_t>(sandbox->kept[0])->fill.size(), 64u);
}

}  // namespace
