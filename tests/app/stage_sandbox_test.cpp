// The stage sandbox drawn headless from the demo figures: its floor shows,
// its scripted chain shakes the view and lights the floor around the middle
// unit, then puts the light out and plays again; the fighter's round shadow
// darkens the ground and its attack draws the sword's trail; the third unit
// runs, takes a blow and fades with the camera following it; the target of
// a thrown ball changes form and fades out dead; the blow of the order
// lists knocks its target into another unit and kills it, and it comes
// back for the next round.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "backends/d3d_fixture.h"
#include "app/stage_sandbox.h"
#include "battle/act/motion_table.h"
#include "battle/logic/actions/use_order.h"
#include "battle/stage/stage_actor.h"
#include "battle/stage/stage_interface.h"
#include "battle/stage/stage_sound.h"
#include "foundation/resource_paths.h"
#include "foundation/service_slot.h"
#include "game_data/static_tables.h"
#include "game_data/world_fixture.h"
#include "puppet/locus.h"
#include "puppet/puppet.h"
#include "puppet/shadow.h"
#include "tlib/fld_file.h"
#include "runtime/inputter.h"
#include "runtime/scenario_services.h"
#include "script/script_paths.h"
#include "script/script_variables.h"
#include "support/demo_data.h"
#include "support/program_files.h"
#include "tdx_json.h"

namespace {

using tobiro::sandbox::sandbox_t;

constexpr double kStep = 1.0 / 30.0;

// Each test gets its own program files, a fresh sandbox and a clock at zero. Times passed to
// run_until are therefore absolute within a test, and its checks must be in rising order of time.
class StageSandbox : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    // The path tables are set before any demo file is written or looked up, and all the files are
    // in place before the sandbox is made.
    init_path_tables(u"maker\\product");
    put("mesh/fighter.x", demo_model("fighter"));
    put("mesh/sword.x", demo_model("sword"));
    put("bmp/battle/shadow.png", demo_source("bmp/battle/shadow.png"));
    put("bmp/battle/trail.png", demo_source("bmp/battle/trail.png"));
    // The demo tables are kept as JSON and turned into their binary form here. A failed conversion
    // leaves SetUp at once; the test body is then skipped, and TearDown copes with a sandbox that
    // was never made.
    const tdx_json_result_t document = tdx_from_json(demo_source("data/btPuppet.tdx.json"));
    ASSERT_TRUE(document.ok) << document.error;
    put("data/btPuppet.dat", std::string(document.bytes.begin(), document.bytes.end()));
    std::ifstream actors(std::string(GAME_DATA_SOURCES) + "/btActor.actorinf.fld.json", std::ios::binary);
    const std::vector<std::uint8_t> table =
        fixture::table_bytes("actor", std::string(std::istreambuf_iterator<char>(actors), {}));
    put("data/btActor.dat", std::string(table.begin(), table.end()));
    // The actor table is unloaded once its new file is written, so the sandbox does not go on with
    // one loaded by an earlier test.
    fld_unload(tobiro::data::actor_table());
    for (const char* name : {"btMotion", "sbAttack", "sbBlow", "sbShow"}) {
      const tdx_json_result_t source = tdx_from_json(demo_source(std::string("data/") + name + ".tdx.json"));
      ASSERT_TRUE(source.ok) << source.error;
      put(std::string("data/") + name + ".dat", std::string(source.bytes.begin(), source.bytes.end()));
    }
    // The motion table is released for the same reason as the actor table: btMotion has just been
    // written anew.
    tobiro::battle::act::release_motion_table();
    sandbox = tobiro::pre_shared::make<sandbox_t>();
    tobiro::sandbox::play_sandbox_chains(*sandbox);
  }
  void TearDown() override
  {
    // Reset on a null pointer does nothing, so this also holds after a SetUp that stopped early.
    // The sandbox goes before the device it was drawn with.
    sandbox.reset();
    D3DFixture::TearDown();
  }

  // Running frames up to the sandbox time `until`; the script events the
  // stage posts are served after each frame, as the core's step does.
  void run_until(double until)
  {
    // The loop stops at the first frame that reaches `until`, so calling it with clock + kStep
    // runs exactly one frame, which the tests below use to watch for a change frame by frame.
    for (; clock < until; clock += kStep) {
      tobiro::inputter::state_t state;
      state.dt = state.input_dt = kStep;
      state.live = state.enabled = state.on_top = true;
      sandbox->advancers.advance_pass(state);
      // Requests are served after the pass that posted them, within the same frame. Without this
      // call the death's message to the scripts would never reach the engine.
      sandbox->events.run_requests();
    }
  }
  void draw()
  {
    dev()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    dev()->BeginScene();
    // The base's draw is named in full so that only the 3D scene is rendered, and its callbacks
    // are left empty.
    sandbox->tobiro::core::has_3d_t::draw([] {}, [](tobiro::core::has_3d_t::LAYER) {});
    dev()->EndScene();
  }
  // The floor under the unit as drawn now.
  uint32_t floor_under(std::int32_t unit)
  {
    // Each reading renders the scene afresh, so two calls without a run between them show the same
    // moment.
    draw();
    const tobiro::sandbox::unit_t& u = sandbox->unit(unit);
    // In the cell's corner, beyond the unit's figure and its round shadow.
    return seen(tobiro::sandbox::cell_centre(u.cell_x, u.cell_y) + D3DXVECTOR3(2.4f, 0.0f, 2.4f));
  }
  static int red(uint32_t argb) { return int((argb >> 16) & 0xFF); }
  // Writes one file below the program folder, making its parent folders first.
  static void put(const std::string& relative, const std::string& bytes)
  {
    // On empty bytes this returns from put alone, before anything is written. SetUp goes on to its
    // next step, but the test is marked as failed and its body does not run.
    ASSERT_FALSE(bytes.empty()) << relative;
    // The UTF-16 folder name is narrowed unit by unit, which keeps the path only while it is plain
    // ASCII.
    const std::u16string& folder = program_folder();
    std::filesystem::create_directories(
        (std::filesystem::path(std::string(folder.begin(), folder.end())) / relative).parent_path());
    write_program_file(relative, bytes);
  }

  std::shared_ptr<sandbox_t> sandbox;
  double clock = 0.0;
};

TEST_F(StageSandbox, TheChainShakesTheViewAndLightsTheFloorThenPutsTheLightOut)
{
  run_until(0.5);
  // Taken before the chain's light, this value serves both as the floor for the lit reading and as
  // the mark to return to.
  const uint32_t unlit = floor_under(2);
  EXPECT_GT(red(unlit), 0x20) << std::hex << unlit << ": the floor shows before any chain lights it";
  EXPECT_TRUE((**sandbox->view).shakes.empty());

  run_until(1.2);
  EXPECT_EQ((**sandbox->view).shakes.size(), 1u) << "the chain shook the view";

  run_until(2.0);
  const uint32_t lit = floor_under(2);
  // At least 41 steps of 255 must be gained, far more than the tolerance of 4 allowed once the
  // light is out.
  EXPECT_GT(red(lit), red(unlit) + 40) << std::hex << unlit << " " << lit;
  EXPECT_TRUE((**sandbox->view).shakes.empty()) << "the shake is over";

  run_until(3.8);
  EXPECT_NEAR(red(floor_under(2)), red(unlit), 4) << "the light went out";

  run_until(5.2);
  EXPECT_EQ((**sandbox->view).shakes.size(), 1u) << "the chain plays again";
}

TEST_F(StageSandbox, TheThirdUnitRunsTakesABlowAndFadesWithTheCameraFollowing)
{
  const tobiro::sandbox::unit_t& runner = sandbox->unit(3);
  const D3DXVECTOR3 from = tobiro::sandbox::cell_centre(runner.cell_x, runner.cell_y);
  // The run goes toward smaller x, so the comparisons below are turned round: under way, x lies
  // below `from` and above `to`, and the leading camera has an x smaller still.
  const D3DXVECTOR3 to = tobiro::sandbox::cell_centre(runner.cell_x - 3, runner.cell_y);
  const auto& camera = *(**sandbox->view).camera_target;
  run_until(0.8);
  EXPECT_LT(runner.actor->position.x, from.x);
  EXPECT_GT(runner.actor->position.x, to.x);
  EXPECT_LT(camera.target_x, runner.actor->position.x) << "the camera leads the running unit";
  run_until(1.3);
  // The comparison is exact: the run has to finish on the cell's centre itself.
  EXPECT_EQ(runner.actor->position.x, to.x) << "three cells in 0.6 s";
  EXPECT_FLOAT_EQ(camera.target_x, to.x) << "standing: the camera rests on it";
  EXPECT_EQ(runner.actor->hide_factor, nullptr);
  run_until(2.35);
  // While the unit is plainly visible the pointer is null; during the fade it points at the
  // factor, which reaches 0.0 when hidden.
  ASSERT_NE(runner.actor->hide_factor, nullptr);
  EXPECT_EQ(*runner.actor->hide_factor, 0.0) << "faded out after the blow";
  run_until(3.4);
  EXPECT_EQ(runner.actor->hide_factor, nullptr) << "shown again";
}

TEST_F(StageSandbox, TheTargetOfTheThrowChangesFormAndFadesOutDeadThenBothComeBack)
{
  tobiro::Interface::implement_t& stage = *sandbox->stage.impl;
  run_until(0.5);
  ASSERT_NE(stage.find_actor(4), nullptr);
  ASSERT_NE(stage.find_actor(5), nullptr);
  EXPECT_EQ(stage.find_actor(5)->kind, 7);
  ASSERT_NE(stage.preload_cache, nullptr);
  // Kind 8 is what unit 5 turns into later, so its entry must be filled while the unit still shows
  // kind 7.
  EXPECT_NE(stage.preload_cache->at(8), nullptr) << "the second form is loaded before it shows";
  run_until(4.2);
  EXPECT_EQ(stage.find_actor(5)->kind, 8) << "changed form";
  run_until(5.7);
  // Together with the check at 6.2 s this places the removal after the start of the fade: the
  // actor stays on the stage at 5.7 s and is found no more half a second later.
  ASSERT_NE(stage.find_actor(5), nullptr) << "still fading out";
  run_until(6.2);
  EXPECT_EQ(stage.find_actor(5), nullptr) << "dead";
  EXPECT_EQ(stage.find_actor(4), nullptr);
  run_until(7.3);
  // A null actor would be read on the next line, hence the fatal check. Kind 7 shows that the new
  // round starts from the first form, not the one it died in.
  ASSERT_NE(stage.find_actor(5), nullptr) << "the chain plays again";
  EXPECT_EQ(stage.find_actor(5)->kind, 7);
}

TEST_F(StageSandbox, TheFightersShadowDarkensTheGroundAndItsAttackStartsTheSwordTrail)
{
  tobiro::puppet::implement_t& fighter = *sandbox->fighter->raw;
  ASSERT_TRUE(fighter.shadow) << "the fighter stands with its round shadow";
  run_until(0.5);
  // Ground points around the fighter's feet, drawn with the shadow and
  // again without it: the figure may hide some of them, never all.
  const tobiro::sandbox::unit_t& u = sandbox->unit(1);
  // Nine points, three by three and 0.6 apart, centred on the fighter's cell.
  std::vector<D3DXVECTOR3> around;
  for (float x : {-0.6f, 0.0f, 0.6f})
    for (float z : {-0.6f, 0.0f, 0.6f})
      around.push_back(tobiro::sandbox::cell_centre(u.cell_x, u.cell_y) + D3DXVECTOR3(x, 0.0f, z));
  draw();
  std::vector<uint32_t> shaded;
  for (const D3DXVECTOR3& p : around) shaded.push_back(seen(p));
  // No frame is run between the two drawings, so the missing shadow is the only thing that changes
  // from one set of pixels to the other.
  fighter.shadow.reset();
  draw();
  int darkest = 0;
  for (std::size_t i = 0; i < around.size(); ++i) {
    const uint32_t plain = seen(around[i]);
    // No point may be brighter with the shadow, and points hidden by the figure come out equal.
    // The largest drop decides: red 128 without and 80 with the shadow gives 48, which passes the
    // limit of 30.
    EXPECT_LE(red(shaded[i]), red(plain)) << i << std::hex << " " << shaded[i] << " " << plain;
    darkest = std::max(darkest, red(plain) - red(shaded[i]));
  }
  EXPECT_GT(darkest, 30) << "the shadow darkens the ground under the fighter";

  // The loci may not exist yet, so a null pointer and an empty list of trails both count as no
  // trail.
  EXPECT_FALSE(fighter.loci && !fighter.loci->trails.empty());
  run_until(1.9);
  ASSERT_TRUE(fighter.loci);
  EXPECT_EQ(fighter.loci->trails.size(), 1u) << "the attack swings the sword with its trail";
}

TEST_F(StageSandbox, TheAttackOfTheOrderListStepsTheAttackerTowardItsTarget)
{
  const tobiro::sandbox::unit_t& attacker = sandbox->unit(6);
  // The home position comes from the cell, not the actor, so it is a fixed mark that the actor's
  // movement does not alter.
  const D3DXVECTOR3 home = tobiro::sandbox::cell_centre(attacker.cell_x, attacker.cell_y);
  run_until(3.9);
  EXPECT_FLOAT_EQ(attacker.actor->position.x, home.x) << "the attack waits for the other chains' first round";
  run_until(4.4);
  EXPECT_GT(attacker.actor->position.x, home.x + 0.5f) << "stepping east toward its target";
  EXPECT_EQ(tobiro::sandbox::attack_orders(*sandbox, tobiro::sandbox::read_order_document(u"sbAttack")).size(), 2u);
  // Two bytes that form no order list must yield an empty result rather than a partial one.
  EXPECT_TRUE(tobiro::sandbox::attack_orders(*sandbox, {0x13, 0x37}).empty()) << "a malformed list plays nothing";
}

TEST_F(StageSandbox, TheBlowListPilesItsTargetIntoAnotherAndKillsItThenPutsItBack)
{
  // Stands in for the stage's sound and notes each id in the order played; the second argument is
  // ignored.
  struct recorder_t : tobiro::Interface::stage_sound_t {
    void play(const std::u16string& id, float) override { ids.push_back(id); }
    std::vector<std::u16string> ids;
  } sounds;
  // The recorder is declared before its installation, so it is destroyed after it and the slot
  // never outlives what it points to. The engine below follows the same order.
  const scoped_install<tobiro::Interface::stage_sound_t> recording(tobiro::Interface::stage_sound(), sounds);
  // Starting from -1 makes sure that the 1 read later was set during this test and is not a
  // leftover.
  SetScriptVariable("BtlResult", -1);
  // Only script calls are overridden, and each is recorded as its path and label; the null engine
  // answers everything else.
  struct recording_engine : tobiro::core::null_scenario_engine_t {
    bool call_script_entry(const std::u16string& path, std::string_view label) override
    {
      calls.emplace_back(path, std::string(label));
      return false;
    }
    std::vector<std::pair<std::u16string, std::string>> calls;
  } engine;
  const scoped_install<tobiro::core::scenario_engine_t> recording_calls(tobiro::core::scenario_engine(), engine);
  std::vector<std::pair<std::u16string, std::string>>& calls = engine.calls;
  const auto on_stage = [this](std::int32_t unit) { return sandbox->stage.impl->actors.count(unit) != 0; };
  const auto played = [&sounds](const std::u16string& id) {
    return std::count(sounds.ids.begin(), sounds.ids.end(), id);
  };

  // Running on to just before the blow shows that the sound is silent until then, so the single
  // one counted later belongs to the pile-up.
  run_until(7.9);
  EXPECT_EQ(played(u"sb005"), 0) << "the attack list before the blow has no pile-up";
  // Goes one frame at a time and stops on the first frame without unit 7, or at 11.9 s. The checks
  // that follow thus see the stage at the moment of death, before the next round puts the units
  // back.
  for (; clock < 11.9 && on_stage(7); run_until(clock + kStep)) {}
  EXPECT_FALSE(on_stage(7)) << "the blow's target died";
  EXPECT_EQ(played(u"sb005"), 1) << "the pile-up waited for the target and played its bump";
  EXPECT_EQ(GetScriptVariable("BtlResult"), 1) << "the death told the scripts \"kill\" with its result";
  // The size is checked fatally because the first call is indexed next; it also proves that the
  // death was reported once, not once per frame.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, ScriptResourcePath(u"sandbox")) << "the sandbox's own script";
  EXPECT_EQ(calls[0].second, "kill");
  const D3DXVECTOR3 pushed = tobiro::sandbox::cell_centre(6, 7);
  EXPECT_NEAR(sandbox->unit(8).actor->position.x, pushed.x, 0.01f) << "the pile-up was pushed one cell east";

  // The next round needs 0.3 s past the loop's limit, by which time the dead unit must have been
  // placed again.
  run_until(12.2);
  EXPECT_TRUE(on_stage(6) && on_stage(7)) << "both units of the next round are on the stage";
  EXPECT_EQ(tobiro::sandbox::attack_orders(*sandbox, tobiro::sandbox::read_order_document(u"sbBlow")).size(), 2u);
}

// The third list is one action carrying a sub-order of every kind a list
// can state: none of its entries is skipped, the bystander takes its other
// form and is gone by the action's end, and the next round puts it back.
TEST_F(StageSandbox, TheShowListCarriesEveryKindAndPutsTheBystanderBackAfterwards)
{
  const auto orders = tobiro::sandbox::attack_orders(*sandbox, tobiro::sandbox::read_order_document(u"sbShow"));
  ASSERT_EQ(orders.size(), 1u);
  // The cast looks into the order's real type: the list must give an action, the type that carries
  // the suborders counted below.
  const auto* action = dynamic_cast<const tobiro::battle::act::action_t*>(orders[0].get());
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->suborders.size(), 40u) << "every entry of the demo was read";

  // An absent actor counts as kind 0, so one comparison tells both which form the unit has and
  // whether it is on the stage at all.
  const auto kind_of = [this](std::int32_t unit) {
    const auto actor = sandbox->stage.impl->find_actor(unit);
    return actor ? actor->kind : 0;
  };
  run_until(12.0);
  EXPECT_EQ(kind_of(8), 1);
  bool changed = false;
  // The other form lasts only part of the action, so it is looked for on every frame. After it is
  // seen, one more frame runs before the loop ends, and at 15.9 s the unit has already gone.
  for (; clock < 15.9 && !changed; run_until(clock + kStep)) changed = kind_of(8) == 8;
  EXPECT_TRUE(changed) << "the bystander took its other form";
  run_until(15.9);
  EXPECT_EQ(kind_of(8), 0) << "and went at the action's end";
  run_until(16.3);
  EXPECT_EQ(kind_of(8), 1) << "the next round put it back in its own form";
}

TEST_F(StageSandbox, OpensWithTheArgumentStageOnly)
{
  using tobiro::sandbox::stage_sandbox_requested;
  EXPECT_TRUE(stage_sandbox_requested({u"stage"}));
  EXPECT_TRUE(stage_sandbox_requested({u"test", u"STAGE"}));
  // No arguments at all must leave the sandbox closed; the cases around it show that only the last
  // argument counts and that its case does not matter.
  EXPECT_FALSE(stage_sandbox_requested({}));
  EXPECT_FALSE(stage_sandbox_requested({u"stage", u"other"}));
}

}  // namespace
