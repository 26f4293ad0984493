// Stops, special stops, traps, items and single units of a new floor: the
// counts, the draws they take, the permissions and the cells.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "battle/kit/scripted_battle_fixture.h"
#include "battle/system/battle_script_functions.h"
#include "game_data/record_queries.h"
#include "game_data/records/unit_records.h"
#include "script_api/api_package.h"
#include "support/script_api_install.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// Tests of how a new floor is filled; most start from loaded_floor and then count or list what the
// registry holds.
class FloorFillsTest : public ScriptedBattleFixture {
 protected:
  static void SetUpTestSuite()
  {
    ProvideBattleScriptFunctions();
    install_script_api();
  }
  void SetUp() override
  {
    // The base set-up goes first, since the next line works on the Lua state held by the base
    // fixture.
    ScriptedBattleFixture::SetUp();
    BindCampGlobals(lua_->L());
  }

  // Opens a battle, loads its floor and empties the log, so a test sees only its own lines. A
  // failed load is reported with EXPECT because ASSERT cannot be used in a function that returns a
  // value.
  system_t& loaded_floor(int floor = floor_plain)
  {
    system_t& system = open_battle(floor);
    EXPECT_TRUE(system.strata.load_stratum(false));
    log->lines.clear();
    return system;
  }

  // Lists the record ids in the registry's own order. The test of special stops relies on that
  // order matching the order of placing.
  std::vector<std::int32_t> lower_records(system_t& system)
  {
    std::vector<std::int32_t> ids;
    for (const auto& [cell, lower] : system.registry.lowers()) ids.push_back(lower->record->id);
    return ids;
  }
};

TEST_F(FloorFillsTest, AStopPassDrawsItsLowCountWhenLowIsNotBelowHigh)
{
  system_t& system = loaded_floor();
  // The generator is copied before the pass and stepped by hand. Equal values afterwards prove how
  // many steps the pass took, so an extra draw for the count would show. With {2, 1} the low count
  // 2 is used as it is.
  Xorshift::xorshift_t<64> expected = system.streams.rtrap;
  expected.discard(4);  // two weighted draws of two steps each, no count draw
  const std::int8_t counts[2] = {2, 1};
  EXPECT_TRUE(system.population.add_stops(counts, {.room_pass = true}));
  EXPECT_EQ(system.streams.rtrap.value(), expected.value());
  EXPECT_EQ(system.registry.lowers().size(), 2u);
  // Without fixed stops a count below 1 ends the pass at once.
  const std::int8_t none[2] = {0, 0};
  EXPECT_FALSE(system.population.add_stops(none, {.room_pass = true}));
  EXPECT_EQ(system.registry.lowers().size(), 2u);
}

TEST_F(FloorFillsTest, FloorConditionFlag0x200KeepsStop1014AwayAndItsFactorUncomputed)
{
  system_t& system = loaded_floor();
  system.strata.set_floor_condition(system.strata.floor_condition() | 0x200);
  // Three passes of 20 stops give stop 1014 many chances to appear, so its absence means
  // something.
  const std::int8_t counts[2] = {20, 20};
  for (int pass = 0; pass < 3; ++pass) system.population.add_stops(counts, {.room_pass = true});
  const std::vector<std::int32_t> ids = lower_records(system);
  EXPECT_FALSE(ids.empty());
  EXPECT_EQ(std::count(ids.begin(), ids.end(), stop_1014), 0);
  // NaN shows that the weight factor has not been computed. It equals nothing, not even itself, so
  // it needs isnan.
  EXPECT_TRUE(std::isnan(system.population.stop_weight_factor()));
  // Without the flag it comes.
  system.strata.set_floor_condition(system.strata.floor_condition() & ~0x200u);
  system.population.add_stops(counts, {.room_pass = true});
  const std::vector<std::int32_t> later = lower_records(system);
  EXPECT_GT(std::count(later.begin(), later.end(), stop_1014), 0);
}

TEST_F(FloorFillsTest, SpecialStopsTakeTheirIdsInTurnOnRatePercentOfTheRoomCells)
{
  system_t& system = loaded_floor();
  const std::size_t n = system.population.placement_cells({.margin = 1, .rooms_only = true}).size();
  // Ten cells at 50 percent make five stops, just enough to run through the cycle of four and
  // start it again.
  ASSERT_GE(n, 10u);
  // The second numbers are run lengths: three of the first stone, then one of the second, then
  // over again. The number of stops rounds down, so 11 cells would give 11 * 50 / 100 = 5.
  EXPECT_TRUE(system.population.add_special_stops({{lower_stone, 3.0}, {lower_stone_b, 1.0}}, 50.0));
  const std::vector<std::int32_t> ids = lower_records(system);
  ASSERT_EQ(ids.size(), n * 50 / 100);
  const std::int32_t cycle[] = {lower_stone, lower_stone, lower_stone, lower_stone_b};
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], cycle[i % 4]) << i;

  system_t& other = loaded_floor();
  // A run length below 1 and a rate of 0 each leave nothing to place, and the result is false.
  EXPECT_FALSE(other.population.add_special_stops({{lower_stone, 0.5}}, 50.0));
  EXPECT_FALSE(other.population.add_special_stops({{lower_stone, 2.0}}, 0.0));
  EXPECT_TRUE(other.registry.lowers().empty());
}

TEST_F(FloorFillsTest, TheSpecialStopTableLogsBadElementsAndGoesOn)
{
  // select('#', ...) counts returned values, so "0" means the function returns nothing at all,
  // here even without a battle.
  EXPECT_EQ(run("return select('#', BTL_AddInitialStopSp({50, 1015}))"), "0");
  system_t& system = loaded_floor();
  ::testing::internal::CaptureStderr();
  // The first element is the rate. The empty table and the boolean are logged by their index, 2
  // and 3, and the valid pair after them must still be placed.
  EXPECT_EQ(run("return select('#', BTL_AddInitialStopSp({50, {}, true, {1015, 2}}))"), "0");
  const std::string out = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("battle\\btSystem(7373): error: BTL_AddInitialStopSp: empty x[2]"), std::string::npos) << out;
  EXPECT_NE(out.find("battle\\btSystem(7379): error: BTL_AddInitialStopSp: unknown x[3]"), std::string::npos) << out;
  EXPECT_FALSE(system.registry.lowers().empty());
  for (const std::int32_t id : lower_records(system)) EXPECT_EQ(id, lower_stone);
}

TEST_F(FloorFillsTest, AnyUnitMakesStandingUnitsAndFloorObjectsButNoOtherKinds)
{
  loaded_floor();
  struct row {
    int id;
    bool made;
  };
  const row rows[] = {{race_enemy, true},     {trap_plain, true}, {lower_stone, false},
                      {object_type_2, false}, {item_herb, false}, {999, false}};
  for (const row& r : rows) {
    // The result is the new unit's id as text, and "0" means nothing was made. The rows share
    // their other arguments, so the enemy made first must not keep the trap from being made.
    const std::string id = run("return _BTL_AddAnyUnit(" + std::to_string(r.id) + ", 3, 4, 2, 0, 0, 0, 0)");
    EXPECT_EQ(id != "0", r.made) << r.id << " " << id;
  }
}

TEST_F(FloorFillsTest, ItemCountsOfOneCategoryAboveTheTotalAreCutWithoutEndlessPasses)
{
  // Floor 1 asks for 1 item in total and 3 of category 2, which a first
  // floor lists once: no pass can lower it, and the cutting ends there.
  system_t& system = loaded_floor();
  EXPECT_TRUE(system.population.add_initial_items(false));
  // Three items remain although the total asks for one.
  EXPECT_EQ(system.registry.lowers().size(), 3u);
}

// Traps scattered after a command (a unit's turn end lays them while its
// presentation plays) fade in once that command has played; the stage only
// watches the command, so it ends when its own holders let it go.
TEST_F(FloorFillsTest, AFloorObjectLaidAfterACommandFadesInAfterItOnly)
{
  system_t& system = loaded_floor();
  // The command is passed as a plain shared pointer; the test looks only at who holds it, not at
  // its content.
  const auto preceding = std::make_shared<int>(0);
  const std::shared_ptr<lower_t> after =
      system.population.add_lower(*data::find_unitinf(trap_plain), {3, 3}, 0, 0, preceding);
  const std::shared_ptr<lower_t> plain = system.population.add_lower(*data::find_unitinf(trap_plain), {4, 3}, 0, 0);
  ASSERT_NE(after, nullptr);
  ASSERT_NE(plain, nullptr);
  // Only the actor and fade lines are kept. The object laid without a command must show no fade
  // line, and the other's fade must follow its actor line.
  std::vector<std::string> staged;
  for (const std::string& line : log->lines)
    if (line.starts_with("actor") || line.starts_with("fade in")) staged.push_back(line);
  EXPECT_EQ(staged, (std::vector<std::string>{"actor " + std::to_string(after->id),
                                              "fade in " + std::to_string(after->id) + " after command",
                                              "actor " + std::to_string(plain->id)}));
  const auto& stage = static_cast<recording_stage_t&>(*system.parts.stage);
  ASSERT_EQ(stage.watched.size(), 1u);
  // lock() makes a temporary owner that is gone when this statement ends, so the use count checked
  // next is again that of the local pointer alone.
  EXPECT_EQ(stage.watched[0].lock(), preceding);
  EXPECT_EQ(preceding.use_count(), 1) << "nothing but its holders keeps the command";
}

}  // namespace
}  // namespace tobiro::battle
