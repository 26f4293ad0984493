// The stage sandbox drawn headless: its floor shows, its scripted chain
// shakes the view and lights the floor around the middle unit, then puts
// the light out and plays again; the first unit runs, takes a blow and
// fades with the camera following it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../../backends/d3d_fixture.h"
#include "app/stage_sandbox.h"
#include "battle/stage/stage_actor.h"
#include "game_data/static_tables.h"
#include "game_data/world_fixture.h"
#include "tlib/fld_file.h"
#include "runtime/inputter.h"

namespace {

using tobiro::sandbox::sandbox_t;

constexpr double kStep = 1.0 / 30.0;

class StageSandbox : public D3DFixture {
 protected:
  // The table goes in before the sandbox is made, because the sandbox's units take their figures
  // from the scene set up here.
  void SetUp() override
  {
    D3DFixture::SetUp();
    std::ifstream demo(std::string(GAME_DATA_SOURCES) + "/btActor.actorinf.fld.json", std::ios::binary);
    fixture::write_table("btActor", "actor", std::string(std::istreambuf_iterator<char>(demo), {}));
    // Unloading comes after the new table is written and before the sandbox is built, so a table
    // loaded earlier is not carried into this test.
    fld_unload(tobiro::data::actor_table());
    sandbox = tobiro::pre_shared::make<sandbox_t>();
    tobiro::sandbox::play_sandbox_chains(*sandbox);
  }
  void TearDown() override
  {
    // The sandbox is let go while the fixture's device still stands; the base tear-down comes
    // last.
    sandbox.reset();
    D3DFixture::TearDown();
  }

  // Running frames up to the sandbox time `until`.
  void run_until(double until)
  {
    // The clock is a member, so successive calls carry on from where the last one stopped, and a
    // time already passed runs no frame. From 0.5 to 1.2 takes about 21 steps of 1/30 s.
    for (; clock < until; clock += kStep) {
      tobiro::inputter::state_t state;
      state.dt = state.input_dt = kStep;
      state.live = state.enabled = state.on_top = true;
      sandbox->advancers.advance_pass(state);
    }
  }
  // The floor under the unit as drawn now.
  uint32_t floor_under(std::int32_t unit)
  {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev()->BeginScene();
    // The qualified name calls the 3D base's own draw, and the two empty callbacks add nothing to
    // the picture.
    sandbox->tobiro::core::has_3d_t::draw([] {}, [](tobiro::core::has_3d_t::LAYER) {});
    dev()->EndScene();
    const tobiro::sandbox::unit_t& u = sandbox->unit(unit);
    // In the cell's corner, beyond the unit's figure and its round shadow.
    return seen(tobiro::sandbox::cell_centre(u.cell_x, u.cell_y) + D3DXVECTOR3(2.4f, 0.0f, 2.4f));
  }
  // Takes bits 16 to 23 of an ARGB colour: 0xFF804020 gives 0x80, which is 128.
  static int red(uint32_t argb) { return int((argb >> 16) & 0xFF); }

  std::shared_ptr<sandbox_t> sandbox;
  double clock = 0.0;
};

TEST_F(StageSandbox, TheChainShakesTheViewAndLightsTheFloorThenPutsTheLightOut)
{
  run_until(0.5);
  // This reading is the baseline for both later comparisons, so it has to be taken before the
  // chain lights the floor.
  const uint32_t unlit = floor_under(2);
  EXPECT_GT(red(unlit), 0x20) << std::hex << unlit << ": the floor shows before any chain lights it";
  EXPECT_TRUE((**sandbox->view).shakes.empty());

  run_until(1.2);
  EXPECT_EQ((**sandbox->view).shakes.size(), 1u) << "the chain shook the view";

  run_until(2.0);
  const uint32_t lit = floor_under(2);
  // The sum is made in int, so a margin of 40 above a bright baseline cannot wrap round.
  EXPECT_GT(red(lit), red(unlit) + 40) << std::hex << unlit << " " << lit;
  EXPECT_TRUE((**sandbox->view).shakes.empty()) << "the shake is over";

  run_until(3.8);
  EXPECT_NEAR(red(floor_under(2)), red(unlit), 4) << "the light went out";

  run_until(5.2);
  EXPECT_EQ((**sandbox->view).shakes.size(), 1u) << "the chain plays again";
}

TEST_F(StageSandbox, TheFirstUnitRunsTakesABlowAndFadesWithTheCameraFollowing)
{
  const tobiro::sandbox::unit_t& runner = sandbox->unit(1);
  const D3DXVECTOR3 from = tobiro::sandbox::cell_centre(runner.cell_x, runner.cell_y);
  const D3DXVECTOR3 to = tobiro::sandbox::cell_centre(runner.cell_x + 3, runner.cell_y);
  const auto& camera = *(**sandbox->view).camera_target;
  // Both bounds are strict, so 0.8 s must fall inside the run: the unit has left its first cell
  // and not yet reached the third one along x.
  run_until(0.8);
  EXPECT_GT(runner.actor->position.x, from.x);
  EXPECT_LT(runner.actor->position.x, to.x);
  EXPECT_GT(camera.target_x, runner.actor->position.x) << "the camera leads the running unit";
  run_until(1.3);
  // Exact equality holds only if the run ends by landing on the cell's centre, not merely close to
  // it.
  EXPECT_EQ(runner.actor->position.x, to.x) << "three cells in 0.6 s";
  EXPECT_FLOAT_EQ(camera.target_x, to.x) << "standing: the camera rests on it";
  EXPECT_EQ(runner.actor->hide_factor, nullptr);
  run_until(2.35);
  // A null factor means the unit is not fading, while a factor of 0.0 means fully hidden. The
  // assertion stops the test before the null pointer would be read.
  ASSERT_NE(runner.actor->hide_factor, nullptr);
  EXPECT_EQ(*runner.actor->hide_factor, 0.0) << "faded out after the blow";
  run_until(3.4);
  EXPECT_EQ(runner.actor->hide_factor, nullptr) << "shown again";
}

TEST_F(StageSandbox, OpensWithTheArgumentStageOnly)
{
  using tobiro::sandbox::stage_sandbox_requested;
  EXPECT_TRUE(stage_sandbox_requested({u"stage"}));
  EXPECT_TRUE(stage_sandbox_requested({u"test", u"STAGE"}));
  // The last argument decides, whatever its case: "STAGE" after "test" opens the sandbox, but
  // "stage" before "other" does not.
  EXPECT_FALSE(stage_sandbox_requested({}));
  EXPECT_FALSE(stage_sandbox_requested({u"stage", u"other"}));
}

}  // namespace
