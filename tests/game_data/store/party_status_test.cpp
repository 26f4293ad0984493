/*
 * Lua snippets drive the party's level, valet and reset functions, and the checks compare the
 * returned text or the state left in the shared data store. The script functions are registered
 * once for the suite, while the world, the store and the Lua state are renewed before each test. A
 * test fills store sections through the for_change accessors, makes its calls with Run and reads
 * the outcome back through getters. Calls within one test work on the same store unless it is
 * reset in between, so their order is part of what is tested.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game_data/store/backed_up_resource.h"
#include "game_data/store/data_reset.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_script_functions.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_rules.h"
#include "game_data/store/valet_script_functions.h"
#include "game_data/store/value_tables.h"
#include "game_data/store/fake_running_battle.h"
#include "script/lua_test_state.h"
#include "script_api/api_package.h"
#include "support/script_api_install.h"
#include "valet_world.h"

namespace {

using namespace tobiro::data;
using fixture::level_start;

class PartyStatus : public testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    ProvideValetScriptFunctions();
    ProvideValetRosterScriptFunctions();
    ProvideStatusScriptFunctions();
    install_script_api();
  }
  void SetUp() override
  {
    // The Lua state has to exist before BindCampGlobals, which writes into it. GoogleTest builds a
    // new fixture object per test, so no Lua global carries over from one test to the next.
    fixture::install_valet_world();
    reset_store();
    lua_ = std::make_unique<LuaTestState>();
    BindCampGlobals(lua_->L());
  }
  // Replaces whatever record the id had with a new one, then sets only its level state; other
  // fields keep what new_valet_record gave them. The roster entry alone does not make the valet
  // active: tests that need that also fill avalet.
  static valet_t& place(std::int32_t id, level_state levels)
  {
    valet_t& v = valet_section_for_change()[id] = new_valet_record(id);
    v.level_state = levels;
    return v;
  }
  // Several Lua results come back as one text joined by commas without spaces, so a snippet
  // returning true and false is expected as "true,false".
  std::string Run(const std::string& code) { return lua_->Run(code); }
  std::unique_ptr<LuaTestState> lua_;
};

// After a defeat: valet 101 is recorded as a valet, 102 is the party's own;
// both the player and 102 fell below their best experience.
TEST_F(PartyStatus, ResetStatusBringsBackTheBestOrStartsOver)
{
  // The level_state fields are level, best level and experience. With false or nil the levels
  // follow the best experience (player 5 to 6, valet 3 to 4). With true the level drops to 1 and
  // experience to 0, while best_level keeps the value from before the call, 5 and 3.
  const struct {
    const char* code;
    level_state player, valet;
  } rows[] = {
      {"return _BTL_ResetStatus(false)", {6, 6, level_start(6)}, {4, 4, level_start(4)}},
      {"return _BTL_ResetStatus(true)", {1, 5, 0}, {1, 3, 0}},
      {"return _BTL_ResetStatus(nil)", {6, 6, level_start(6)}, {4, 4, level_start(4)}},
  };
  for (const auto& row : rows) {
    // Each row needs the full setup again, because the call before it removed valet 101, emptied
    // avalet and dropped the status section.
    reset_store();
    pc_section_for_change() = {5, 5, level_start(5)};
    // Best experience is keyed by valet id, with 0 standing for the player.
    game_data_store().bexp.for_change() = {{0, level_start(6)}, {102, level_start(4)}};
    place(101, {3, 3, level_start(3)});
    place(102, {3, 3, level_start(3)});
    game_data_store().avalet.for_change() = {101, 102};
    // Writing a field makes the status section exist, so the null check further down shows that
    // the call dropped it.
    status_section_for_change().mp = 3;
    EXPECT_EQ(Run(row.code), "true") << row.code;
    const level_state& pc = pc_section_get();
    EXPECT_EQ(pc.level, row.player.level) << row.code;
    EXPECT_EQ(pc.best_level, row.player.best_level) << row.code;
    EXPECT_EQ(pc.experience, row.player.experience) << row.code;
    const valet_map_t& valets = valet_section_get();
    // An assertion rather than an expectation, since the at(102) lookups below need a filled map.
    // Size 1 together with a successful at(102) proves that 101 was the one removed.
    ASSERT_EQ(valets.size(), 1u) << "the recorded valet is gone: " << row.code;
    EXPECT_EQ(valets.at(102).level_state.level, row.valet.level) << row.code;
    EXPECT_EQ(valets.at(102).level_state.best_level, row.valet.best_level) << row.code;
    EXPECT_EQ(valets.at(102).level_state.experience, row.valet.experience) << row.code;
    // The best experience survives in every row, even the one that puts the player back to level
    // 1.
    EXPECT_EQ(best_experience(0), level_start(6)) << row.code;
    EXPECT_EQ(best_experience(101), 0) << "a recorded valet leaves no best: " << row.code;
    EXPECT_EQ(game_data_store().status, nullptr) << row.code;
    EXPECT_TRUE(game_data_store().avalet.get().empty()) << row.code;
  }
}

// No best experience is stored beforehand, so the values checked here can only come from the first
// call recording the current experience before it wipes the levels.
TEST_F(PartyStatus, ResetStatusRaisesTheBestExperience)
{
  pc_section_for_change() = {7, 7, level_start(7)};
  place(102, {5, 5, level_start(5)});
  lua_->Run("_BTL_ResetStatus(true)");
  EXPECT_EQ(best_experience(0), level_start(7));
  EXPECT_EQ(best_experience(102), level_start(5));
  // By now player and valet are back at the start, so levels 7 and 5 can return only through the
  // best experience kept by the first call. Swapping the two calls would lose that proof.
  lua_->Run("_BTL_ResetStatus(false)");
  EXPECT_EQ(pc_section_get().level, 7);
  EXPECT_EQ(valet_section_get().at(102).level_state.level, 5);
}

// The four words continue one xorshift128 sequence, whose state after four
// steps is those four words.
TEST_F(PartyStatus, ResetGameDataDrawsTheNextRunSeeds)
{
  // Counts one step of the reset and inherits the rest from null_reset_steps_t.
  struct counted_steps : null_reset_steps_t {
    void clear_battle_rules_cache() override { ++rules_cache_cleared; }
    int rules_cache_cleared = 0;
  } steps;
  // Declared after steps, so it is destroyed first and the installed object outlives its
  // installation.
  scoped_install<reset_steps_t> installed(reset_steps(), steps);
  // Called for their effect alone: both objects exist before the reset, which gives the null
  // checks something to show.
  dungeon_object();
  dung2_object();
  EXPECT_EQ(Run("return BTL_ResetGameData()"), "true");
  EXPECT_EQ(game_data_store().dungeon, nullptr);
  EXPECT_EQ(game_data_store().dung2, nullptr);
  // Integer values 8 to 11 hold the four seed words. The cast turns the stored signed value back
  // into the unsigned word that the generator works with.
  auto seed = [](std::uint32_t i) { return static_cast<std::uint32_t>(get_integer_value(i)); };
  // Taken between the two resets: the words left by the first are the state from which the second
  // must draw. Reading them after the second call would compare the sequence with itself shifted
  // by four.
  xorshift128_state_t next{seed(8), seed(9), seed(10), seed(11)};
  Run("BTL_ResetGameData()");
  EXPECT_EQ(steps.rules_cache_cleared, 2);
  for (std::uint32_t i = 8; i <= 11; ++i) EXPECT_EQ(seed(i), xorshift128_step(next)) << i;
}

// In this call the first argument is the player's level and the second the share of maximum hit
// points; the third, fourth and seventh land in status.mp, status.dp and status.tp. The eighth and
// ninth are the level and hit point share given to the valets.
TEST_F(PartyStatus, TestStatusSetsLevelsAndHitPointShares)
{
  place(101, {1, 1, 0});
  place(102, {1, 1, 0});
  place(103, {1, 1, 0});
  // Written without place, so the record keeps the level it was created with. The call has to pass
  // over it, since the id has no unit record to take stats from.
  valet_section_for_change()[900] = new_valet_record(900);
  Run("_BTL_TestStatus(3, 0.25, 7, 1.5, 0, 0, 2, 4, 0.5)");
  EXPECT_EQ(pc_section_get().level, 3);
  EXPECT_EQ(pc_section_get().experience, level_start(3));
  const status_t& status = status_section_get();
  EXPECT_EQ(status.hp, 50.0) << "a quarter of unit 10's 200";
  EXPECT_EQ(status.mp, 7);
  EXPECT_EQ(status.dp, 1.5f);
  EXPECT_EQ(status.tp, 2);
  EXPECT_EQ(valet_section_get().at(102).level_state.level, 4);
  EXPECT_EQ(valet_hp(102), 15.0) << "half of 30";
  EXPECT_EQ(valet_hp(101), 59.0) << "half of 118, its maximum grown to level 4";
  EXPECT_EQ(valet_hp(103), 1.0) << "no stats: at least 1";
  EXPECT_EQ(valet_section_get().at(900).level_state.level, 1) << "no unit record";
  // The edges of the share: 0 leaves 1.0 instead of 0, and 1 stores the full_hp marker instead of
  // a computed figure such as 30.
  Run("_BTL_TestStatus(3, 0, 7, 1.5, 0, 0, 2, 4, 1)");
  EXPECT_EQ(status_section_get().hp, 1.0);
  EXPECT_EQ(valet_hp(102), full_hp);
}

// Unit 10 (200 hit points, no growth) is the controlled player.
TEST_F(PartyStatus, TestStatus2TakesTheSharesOfThePlayersOwnMaximum)
{
  // Integer value 0 names the controlled unit, whose own maximum is the basis for the share.
  set_integer_value(0, 10);
  place(102, {1, 1, 0});
  // A share of 0.5 gives 100.5, the point halfway between 1 and 200, where _BTL_TestStatus takes a
  // plain fraction of the maximum. Here the fifth argument lands in status.tp, and the trailing
  // nines leave the valet's level alone.
  Run("_BTL_TestStatus2(3, 0.5, 7, 1.5, 2, 9, 9, 9, 9)");
  EXPECT_EQ(pc_section_get().level, 3);
  EXPECT_EQ(pc_section_get().experience, level_start(3));
  const status_t& status = status_section_get();
  EXPECT_EQ(status.hp, 100.5);
  EXPECT_EQ(status.mp, 7);
  EXPECT_EQ(status.dp, 1.5f);
  EXPECT_EQ(status.tp, 2);
  EXPECT_EQ(valet_section_get().at(102).level_state.level, 1) << "valets stay as they are";
  Run("_BTL_TestStatus2(3, 0, 7, 1.5, 2, 9, 9, 9, 9)");
  EXPECT_EQ(status_section_get().hp, 1.0);
  Run("_BTL_TestStatus2(3, 1, 7, 1.5, 2, 9, 9, 9, 9)");
  EXPECT_EQ(status_section_get().hp, full_hp);
}

// The first result is the race added or already present, or 0 if the id is refused; the second is
// true only when the call added it. Rows run in order on one store, which is why the same call for
// 102 answers true and then false. The select('#') row checks that those functions return no value
// at all, which differs from returning nil.
TEST_F(PartyStatus, AddValetAnswersTheRaceOnce)
{
  const std::pair<const char*, const char*> rows[] = {
      {"return BTL_AddValet(0)", "0,false"},
      {"return BTL_AddValet(102)", "102,true"},
      {"return BTL_AddValet(102)", "102,false"},
      {"return BTL_AddValet(999)", "0,false"},
      {"return select('#', BTL_ResetDisableZako(1)), select('#', BTL_GetCannotImportItems('x'))", "0,0"},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(Run(code), expected) << code;
}

TEST_F(PartyStatus, RosterFunctions)
{
  place(101, {3, 3, level_start(3)});
  place(102, {20, 20, level_start(20)});
  game_data_store().avalet.for_change() = {101};
  // Rows build on each other. BTL_SetValetYouriki answers the change, not the new value: 0 to 50
  // gives 50, then 50 to 0 gives -50. With 20 set in slots 1 and 2, slot 3 may take 10 and slot 1
  // may reach 30, which agrees with a shared total of 50 in which a slot's own points do not count
  // against it.
  const std::pair<const char*, const char*> rows[] = {
      {"return BTL_IsValetExist(101), BTL_IsValetExist(5), BTL_IsValetActive(101), BTL_IsValetActive(102)",
       "true,false,true,false"},
      {"return BTL_GetValetLevel(101), BTL_GetValetExp(101), BTL_GetValetLevel(5), BTL_GetValetCount()", "3,300,0,2"},
      {"return BTL_GetValetMinLevel(101), BTL_GetValetMinLevel(10), BTL_GetValetMinLevel(5)", "10,0,0"},
      {"return BTL_GetTenderExp(101), BTL_GetTenderExp(5), BTL_GetTenderExp(102)", "300,100,0"},
      {"return BTL_GetYoukon(), BTL_GetYoukonLimit(), BTL_GetValetYourikiLimit()", "0,999,400"},
      {"return BTL_SetValetYoukon(101, 1, 20), BTL_SetValetYoukon(101, 2, 20), "
       "_BTL_GetValetYoukonLimit(101, 3), _BTL_GetValetYoukonLimit(101, 1)",
       "20,20,10,30"},
      {"return BTL_ComputeSetYoukonCost(101, 1, 20), BTL_ComputeSetYoukonCost(101, 1, 12)", "0,0"},
      {"return BTL_SetValetYouriki(101, 50), BTL_SetValetYouriki(101, 0), BTL_GetValetYouriki(101)", "50,-50,0"},
      {"return BTL_SetValetYourikiRank(101, 2), BTL_GetValetYourikiRank(101)", "2,2"},
      {"return BTL_GetValetYourikiRankSkill(101, 2), BTL_GetValetYourikiRankSkill(101, 5), "
       "BTL_GetValetYourikiRankSkill(101, 0), BTL_GetValetYourikiRankSkill(101, 16)",
       "1,0,0,0"},
      {"return _BTL_IsActiveYouriki(0), _BTL_IsActiveYouriki(101), _BTL_IsActiveYouriki(104), "
       "_BTL_IsActiveYouriki(5)",
       "true,true,false,false"},
      {"return select('#', BTL_ActivateYouriki()), select('#', BTL_InactivateYouriki())", "0,0"},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(Run(code), expected) << code;
  // Setting the value back to 0 has to remove the map entry instead of storing a zero.
  EXPECT_FALSE(game_data_store().vyriki.get().contains(101)) << "0 is no entry";
}

TEST_F(PartyStatus, ActivatingAndErasingValets)
{
  place(102, {1, 1, 0});
  // Creates the valet's entry in the status units, so its absence after the erase is a real
  // result.
  set_valet_hp(102, 5.0);
  // The result of BTL_SetValetActive tells whether the change was accepted, not the new state:
  // switching 102 off with nil answers true. An unknown valet cannot be activated, yet erasing
  // unknown id 5 succeeds while id 0 is refused. Erasing 102 must also take it off the active
  // list.
  const std::pair<const char*, const char*> rows[] = {
      {"return BTL_SetValetActive(102, true), BTL_IsValetActive(102)", "true,true"},
      {"return BTL_SetValetActive(5, true), BTL_IsValetActive(5)", "false,false"},
      {"return BTL_SetValetActive(102, nil), BTL_IsValetActive(102)", "true,false"},
      {"return BTL_SetValetActive(102, true), BTL_EraseValet(0), BTL_EraseValet(5)", "true,false,true"},
      {"return BTL_EraseValet(102), BTL_IsValetExist(102), BTL_IsValetActive(102)", "true,false,false"},
  };
  for (const auto& [code, expected] : rows) EXPECT_EQ(Run(code), expected) << code;
  EXPECT_FALSE(status_section_get().units.contains(102));

  place(103, {1, 1, 0});
  game_data_store().avalet.for_change() = {103};
  // While this object lives a battle counts as running, and the roster change is refused: the call
  // answers false and 103 stays active.
  fixture::fake_running_battle_t battle;
  EXPECT_EQ(Run("return BTL_SetValetActive(103, false), BTL_IsValetActive(103)"), "false,true");
}

TEST_F(PartyStatus, BackedUpResourcesLiveUntilTheGlobalIsCollected)
{
  auto resource = std::make_shared<int>(7);
  const std::weak_ptr<int> watch = resource;
  // Two different element types show that the list keeps owners of any type.
  btl_backuped_resource_t::resources_t collected{resource, std::make_shared<double>(1.0)};
  // Leaves collected as the sole owner; with this reference still held, the watch could never
  // expire.
  resource.reset();
  keep_battle_resources(lua_->L(), collected);
  EXPECT_TRUE(collected.empty());
  EXPECT_EQ(Run("return type(btl_backuped_resource)"), "userdata");
  // A full collection must not free the userdata, because the global still reaches it.
  lua_gc(lua_->L(), LUA_GCCOLLECT, 0);
  EXPECT_FALSE(watch.expired()) << "held while the global keeps it";
  // The resources have to be gone as soon as this returns, since the next check runs without
  // another explicit collection.
  release_battle_resources(lua_->L());
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(Run("return btl_backuped_resource"), "nil");
}

}  // namespace
