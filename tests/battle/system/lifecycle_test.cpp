// The life of a battle in its process: creation, the MP top-up, restore
// without a usable backup, runs, hold and visibility, release.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <optional>
#include <vector>

#include "battle/kit/battle_fixture.h"
#include "game_data/autosave_mark.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "runtime/effect_system.h"
#include "runtime/process_body.h"
#include "script/scene/save_points.h"
#include "script/system_flags.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/scenario_link.h"
#include "tlib/tdx_writer.h"
#include "support/lua_state_engine.h"

namespace tobiro::battle {
namespace {

using battle_kit::BattleFixture;

// Drives the one process-wide battle through initialize, run, hold and release, and checks what
// each step leaves in the process body, the stored game data and the fixture's log. A new
// initialize replaces the battle that stands unless something still holds its body, in which case
// the old one stays. The later tests install a counting effect system, a Lua state and a counting
// encoder to see what the battle does outside its own objects. The save state and system flags are
// global, so the save test resets them at both ends.
process::stepping::process_t& process() { return process::battle_process(); }

class LifecycleTest : public BattleFixture {};

TEST_F(LifecycleTest, EnteringTopsUpTheMp)
{
  struct mp_case {
    std::int32_t limit, mp, expected;
    bool raised;
  };
  // The top-up is not a refill: 2 of 5 becomes 3, not 5, and counts as raised. An MP of 0 with a
  // limit of 0 still becomes 1, but mp_raised() stays false for it.
  for (const mp_case c : {mp_case{5, 5, 5, false}, {5, 2, 3, true}, {0, 0, 1, false}}) {
    // The limit and the stored MP must be in place before battle_initialize, which reads them as
    // it makes the battle.
    data::set_integer_value(14, c.limit);
    data::status_section_for_change().mp = c.mp;
    ASSERT_TRUE(battle_initialize(false, true));
    EXPECT_EQ(data::status_section_get().mp, c.expected) << c.limit << "/" << c.mp;
    EXPECT_EQ(running_system()->party.mp_raised(), c.raised) << c.limit << "/" << c.mp;
    battle_release();
  }
}

TEST_F(LifecycleTest, ANewBattleForgetsTheLatestResultAndThePlayerCache)
{
  // Every field gets a value other than its reset value, so a field that was not reset would show.
  // The reset result is -1, while value and flags go to 0.
  data::result_section_get() = {4, 9, 0x10, true};
  const std::uint32_t generation = data::player_cache_generation();
  ASSERT_TRUE(battle_initialize(false, true));
  const data::result_record_t& result = data::result_section_get();
  EXPECT_EQ(result.latest_result, -1);
  EXPECT_EQ(result.latest_value, 0);
  EXPECT_EQ(result.latest_flags, 0u);
  EXPECT_FALSE(result.flag);
  // Only a change of the generation matters; the test does not depend on the step between two
  // generations.
  EXPECT_NE(data::player_cache_generation(), generation);
}

TEST_F(LifecycleTest, ASecondInitializeReplacesTheFirstBattle)
{
  ASSERT_TRUE(battle_initialize(false, true));
  // The core is watched through a weak pointer because a shared one would keep it alive and
  // expired() could not become true.
  std::weak_ptr<core::core_t> first = process().body->core;
  EXPECT_TRUE(battle_initialize(true, true));
  EXPECT_TRUE(first.expired());
  EXPECT_TRUE(running_system()->lifecycle.initialize_flag());
  // One entry means that the first battle's process has left the stack and not merely been covered
  // by the second.
  EXPECT_EQ(CProcess::Stack().size(), 1u);
}

TEST_F(LifecycleTest, AnEarlierBattleStillHeldRefusesANewOne)
{
  ASSERT_TRUE(battle_initialize(false, true));
  // The extra reference stands for another holder of the body. It outlasts the refused initialize
  // and has to be given back with Release() at the end of the test.
  process().body->AddRef();
  CProcess* held = process().body;
  EXPECT_FALSE(battle_initialize(false, true));
  EXPECT_EQ(process().body, held);
  held->Release();
}

TEST_F(LifecycleTest, RestoreWithoutAKeyedGroupLeavesNoBattle)
{
  EXPECT_FALSE(battle_restore_data());
  EXPECT_EQ(process().body, nullptr);

  // The stored backup is now an array holding 1, which is data but not a keyed group.
  // battle_has_restore() therefore says yes, the restore itself fails, and the failed attempt also
  // drops the backup.
  tdx_writer_t array = tdx_writer_begin_array();
  tdx_writer_put_int(array, 1);
  array.finish(data::game_data_store().battle);
  EXPECT_TRUE(battle_has_restore());
  EXPECT_FALSE(battle_restore_data());
  EXPECT_EQ(process().body, nullptr);
  EXPECT_FALSE(battle_has_restore());
}

TEST_F(LifecycleTest, RunStartsOnceAndPlaysTheOpeningEachTime)
{
  system_t& system = open_battle();
  add_unit(system, unit_type_player, battle_kit::race_player, {4, 4}, {}, true);
  system.conditions().alert = condition_record_t{};
  data::set_integer_value(5, 2);
  EXPECT_TRUE(battle_run());
  EXPECT_EQ(process().body->mode, 1);
  EXPECT_TRUE(process().run_open);
  EXPECT_TRUE(system.lifecycle.run_started());
  EXPECT_EQ(log->lines, (std::vector<std::string>{"prepare", "caption 1 Cave", "wait 3.000000", "hold token", "alert 1",
                                                  "radar 2", "wait drive", "controller 1"}));
  ASSERT_NE(controller->made, nullptr);
  // The log is emptied so that its first and last lines below belong to the second run alone.
  log->lines.clear();
  // The mode is put back to 0 by hand: a second start would set it to 1 again, so a mode that
  // stays 0 proves there was none.
  process().set_mode(0);
  EXPECT_TRUE(battle_run());
  EXPECT_EQ(process().body->mode, 0);  // the run is still open: no second start
  EXPECT_EQ(log->lines.front(), "prepare");
  EXPECT_EQ(log->lines.back(), "wait drive");  // the controller lives: none is made
}

TEST_F(LifecycleTest, WithoutALeaderNoControllerIsMade)
{
  // No unit is added, so there is no leader. The run still succeeds, but the log goes from
  // "prepare" straight to an empty drive, without caption, radar or controller.
  system_t& system = open_battle();
  EXPECT_TRUE(battle_run());
  EXPECT_EQ(log->lines, (std::vector<std::string>{"prepare", "wait drive empty"}));
  EXPECT_FALSE(system.lifecycle.controller());
}

TEST_F(LifecycleTest, ActiveAndVisibleSwitches)
{
  EXPECT_FALSE(battle_run());
  battle_set_active(true, false);  // no battle: nothing
  open_battle();
  battle_set_active(false, true);
  EXPECT_EQ(process().body->mode, -1);
  EXPECT_TRUE(process().body->hold);
  // The body's active field stays 1 while the battle is held, so battle_is_active() cannot be
  // answered from that field alone.
  EXPECT_EQ(process().body->active, 1);
  EXPECT_FALSE(battle_is_active());
  battle_set_active(true, false);
  EXPECT_TRUE(battle_is_active());
  battle_set_visible(true);
  EXPECT_TRUE(battle_is_visible());
  battle_set_visible(false);
  EXPECT_FALSE(battle_is_visible());
}

// The battle's 3D layer steps with the battle's frames: the pop-up numbers
// and floor markers of a strike are effects, which only move while the
// layer advances them.
TEST_F(LifecycleTest, ANewBattlesFramesAdvanceItsEffects)
{
  struct counting_effects : core::null_effect_system_t {
    void update(double dt) override { steps.push_back(dt); }
    std::vector<double> steps;
  } effects;
  // Declared after effects, so it is destroyed first and the counting system is uninstalled before
  // it goes away.
  scoped_install<core::effect_system_t> installed{core::effect_system(), effects};
  system_t& system = open_battle();
  inputter::state_t state;
  state.dt = state.input_dt = 1.0 / 60.0;
  state.live = state.enabled = state.on_top = true;
  system.advancers.advance_pass(state);
  // Comparing doubles exactly is sound here because the frame's dt must arrive unscaled, as the
  // same value, and exactly once.
  EXPECT_EQ(effects.steps, std::vector<double>{1.0 / 60.0});
}

TEST_F(LifecycleTest, TheLastBattlesResourcesLastUntilReleased)
{
  lua_State* L = luaL_newstate();
  // The engine sits in an optional so that it can be destroyed by reset() before lua_close() ends
  // the state it was built on.
  std::optional<lua_state_engine> engine(std::in_place, L);
  open_battle();
  // This replaces the battle opened above, and from then on the global holds a userdata.
  // battle_initialized() sets it to nil, and releasing the last battle does not fill it again.
  ASSERT_TRUE(battle_initialize(false, true));
  lua_getglobal(L, "btl_backuped_resource");
  EXPECT_TRUE(lua_isuserdata(L, -1));
  lua_pop(L, 1);
  battle_initialized();
  lua_getglobal(L, "btl_backuped_resource");
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
  battle_release();
  lua_getglobal(L, "btl_backuped_resource");
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_pop(L, 1);
  engine.reset();
  lua_close(L);
}

// The game data's encoder as the save point's record reaches it, counting
// its calls.
struct counting_encoder : null_game_data_codec_t {
  // Counts and then runs the real encoder, so the record holds data that the test can decode
  // again.
  bool encode(std::vector<std::uint8_t>& out) override
  {
    ++calls;
    return data::encode_game_data(out);
  }
  int calls = 0;
};

TEST_F(LifecycleTest, ASetUpBattleGoesIntoTheSavePointsRecordUnlessSavingIsOff)
{
  ResetSaveState();
  SavePoints() = SavePointState{};
  const bool switch_before = GetSystemFlag(SaveEnable);
  // With the switch off, the save below can only be due to the battle being there.
  SetSystemFlag(SaveEnable, 0);
  counting_encoder encoder;
  const scoped_install<game_data_codec_t> counting(game_data_codec(), encoder);
  // The label is set before the battle opens, since battle_save_label already has it right after
  // opening.
  SavePoints().label = "cave_gate";
  system_t& system = open_battle();
  EXPECT_EQ(battle_save_label, "cave_gate");
  ASSERT_TRUE(system.strata.load_stratum(false));
  autosave_pending = 1;
  battle_initialized();
  EXPECT_EQ(autosave_pending, 0);
  ASSERT_EQ(encoder.calls, 1);
  EXPECT_EQ(SavePoints().snapshot_requested, 1);  // the scenario settles its automatic save
  const SaveRecord& record = NormalSaveRecord();
  ASSERT_FALSE(record.chunks.empty());
  const ChunkEntry& block = record.chunks.back();
  // Checked before decoding, because the decoder gets raw pointers made from this offset and size.
  ASSERT_LE(block.offset + block.size, record.body.size());
  battle_release();
  ASSERT_TRUE(
      data::decode_game_data(record.body.data() + block.offset, record.body.data() + block.offset + block.size));
  EXPECT_TRUE(battle_has_restore());  // the record carries the battle

  open_battle().lifecycle.set_save_disabled(true);
  autosave_pending = 1;
  battle_initialized();
  // The count stays at 1, so nothing was encoded, yet the pending autosave is cleared all the
  // same.
  EXPECT_EQ(encoder.calls, 1);
  EXPECT_EQ(autosave_pending, 0);
  battle_release();

  // Without a battle only a game in progress is saved.
  battle_initialized();
  EXPECT_EQ(encoder.calls, 1);
  SetSystemFlag(SaveEnable, 1);
  battle_initialized();
  EXPECT_EQ(encoder.calls, 2);
  SetSystemFlag(SaveEnable, switch_before ? 1 : 0);
  SavePoints() = SavePointState{};
  ResetSaveState();
}

}  // namespace
}  // namespace tobiro::battle
