// What the floor script's "floor ready" and "MP changed" calls do in a
// battle: the difficulty's sense word reveals the map and marks traps,
// items and enemies; the MP gauge shows the changed MP.
#include <gtest/gtest.h>

#include "battle/kit/scripted_battle_fixture.h"
#include "battle/stage/stage_implement.h"
#include "battle/hud/battle_stage.h"
#include "battle/system/battle_script_functions.h"
#include "battle/system/lower_objects.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/party_script_functions.h"
#include "platform/input/virtual_keys.h"
#include "runtime/three_d.h"
#include "support/script_api_install.h"
#include "shell/process.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// GoogleTest runs SetUpTestSuite once before the first test here, so the script functions it
// registers are shared by the tests, while a battle is opened inside each test that needs one.
class FloorEventsTest : public ScriptedBattleFixture {
 protected:
  static void SetUpTestSuite()
  {
    ProvideBattleScriptFunctions();
    ProvidePartyScriptFunctions();
    install_script_api();
  }
  // The lookup result is dereferenced unchecked, so the id must exist in the loaded unit records.
  const info::unitinf_t& record(int id) { return *data::find_unitinf(id); }
};

TEST_F(FloorEventsTest, TheSenseWordRevealsTheMapAndMarksWhatItNames)
{
  // The word holds the difficulty flags under test, and the four booleans say what it must cause.
  // 0x600 combines 0x200 and 0x400, so that one row expects both traps and enemies to be marked.
  struct sense_case {
    std::uint32_t word;
    bool revealed;
    bool traps, items, enemies;
  };
  const sense_case cases[] = {
      {0x000, false, false, false, false},
      {0x100, true, false, false, false},
      {0x600, false, true, false, true},
      {0x800, false, false, true, false},
  };
  for (const sense_case& c : cases) {
    system_t& system = open_battle();
    ASSERT_TRUE(system.strata.load_fixed_stratum(8, 8, "cave", 2, false));
    // A copy, so the loaded difficulty record keeps its own flags. The system is given its
    // address, so the copy has to live until battle_release at the end of the pass.
    info::difficultyinf_t difficulty = *system.difficulty();
    std::memcpy(&difficulty.flags, &c.word, sizeof c.word);
    system.set_difficulty(&difficulty);
    const auto counted = system.population.add_lower(record(trap_counted), {3, 3}, 0, 0);  // record type 3
    system.population.add_lower(record(trap_plain), {4, 3}, 0, 0);                         // type 4: never marked
    const auto herb = system.population.add_item(record(item_herb), {5, 3}, 1, data::item_t(&record(item_herb), 0));
    const auto enemy = system.population.add_enemy(record(race_enemy), {3, 5}, 0, {.level = 1, .sequential = true});
    // This second enemy carries passive 85 and is left out of the expected ids: even the word that
    // marks enemies must pass it over.
    add_unit(system, unit_type_enemy, race_enemy, {4, 5})->passives.insert(85);
    // Setting up the floor and its units may log lines of its own, and the comparison below is
    // exact, so the log is emptied just before the call.
    log->lines.clear();
    run("BTL_OnInitializedFloor()");
    EXPECT_EQ(data::dungeon_section_get().floor_flags, c.word);
    // The set sorts the ids upwards, which fixes the order in the expected line. If the trap had
    // id 2 and the enemy id 5, word 0x600 would have to give the single line "marker 2 5".
    std::set<std::int32_t> marked;
    if (c.traps) marked.insert(counted->id);
    if (c.items) marked.insert(herb->id);
    if (c.enemies) marked.insert(enemy->id);
    std::vector<std::string> expected;
    // With nothing to mark, as for 0x000 and 0x100, the log must stay empty; a bare "marker" line
    // would fail.
    if (!marked.empty()) {
      std::string line = "marker";
      for (const std::int32_t id : marked) line += " " + std::to_string(id);
      expected.push_back(line);
    }
    EXPECT_EQ(log->lines, expected) << std::hex << c.word;
    const bool known = (system.floor()->tile_at({0, 0}).flags & ROGUE::flags_known) != 0;
    EXPECT_EQ(known, c.revealed) << std::hex << c.word;
    battle_release();
  }
}

TEST_F(FloorEventsTest, HeldItemsGrowAndTurnAsTheFloorStarts)
{
  // level_or_rot carries a level for an individual item and a growth for a stack. The growth
  // argument is therefore ignored when individual is true, and the item gets level 7 instead.
  const auto held = [](std::int32_t id, float growth, bool individual = false) {
    data::item_t item(data::find_unitinf(id), 2);
    if (individual) {
      item.flags |= data::item_flag_individual;
      item.level_or_rot.level = 7;
    } else {
      item.set_count(1);
      item.level_or_rot.rot = growth;
    }
    return item;
  };
  // The lambda returns the vector by value, so each call takes a fresh snapshot that later changes
  // to the section do not touch.
  const auto items = [] { return data::item_section_get(data::game_data_store().items).items; };
  data::set_integer_value(0, member_grower);
  auto& list = data::item_section_for_change(data::game_data_store().items).items;
  // The order matters to the checks below: a sprout ready to turn, a seed at 0, an individual
  // sprout, and a sprout at 0.
  list = {held(item_sprout, 100.0f), held(item_seed, 0.0f), held(item_sprout, 0.0f, true), held(item_sprout, 0.0f)};

  system_t& system = open_battle();
  add_player(system, {3, 3});
  // Condition 0x400 is tried first, on a sprout whose growth of 100 would otherwise turn it. The
  // condition is then reset to 0, so the same list can age through the script call.
  system.strata.set_floor_condition(0x400);
  EXPECT_FALSE(system.strata.age_held_items()) << "this floor keeps the items as they are";
  EXPECT_EQ(items()[0].id, item_sprout);
  system.strata.set_floor_condition(0);
  log->lines.clear();
  run("BTL_OnInitializedFloor()");

  // Of the four items only the first turns, which is why the log expected at the end holds one
  // message and one effect.
  const std::vector<data::item_t> after = items();
  EXPECT_EQ(after[0].id, item_bloom) << "growth 100 always turns";
  EXPECT_EQ(after[0].level_or_rot.rot, 0.0f);
  EXPECT_EQ(after[1].id, item_seed);
  EXPECT_EQ(after[1].level_or_rot.rot, 1.0f) << "a growth below 1 is raised to 1";
  EXPECT_EQ(after[2].id, item_sprout) << "an individual item never turns";
  EXPECT_EQ(after[2].level_or_rot.level, 7) << "nor does its level grow";
  EXPECT_EQ(after[3].id, item_sprout);
  EXPECT_EQ(after[3].level_or_rot.rot, 30.0f) << "a stack that did not turn grows by the step";
  // The world's text names no item; the game's text carries the item tag.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"log The item changed: ", "effect ef098 1.000000"}));
}

// The argument is added to the stored MP before it is shown: 2 + 1 gives 3 of 5. Stored MP of 9
// with a change of 0 is cut to the limit, which comes from integer value 14.
TEST_F(FloorEventsTest, TheMpGaugeShowsTheMpWithinItsLimit)
{
  run("BTL_OnChangeMP(1)");  // no battle: no gauge
  open_battle();
  data::set_integer_value(14, 5);
  data::status_section_for_change().mp = 2;
  run("BTL_OnChangeMP(1)");
  data::status_section_for_change().mp = 9;
  run("BTL_OnChangeMP(0)");
  EXPECT_EQ(log->lines, (std::vector<std::string>{"mp gauge 3/5", "mp gauge 5/5"}));
}

// The factors multiply before a single rounding: 2 points with the summon on stage 0 give 2 * 2 *
// 1.5 * 1 = 6. Stage -1 applies no stage factor. The row with 2.5 matters because rounding halves
// to even would give 2 there, not 3.
TEST_F(FloorEventsTest, PointsScaleBySummonStageAndDifficultyAndHalvesGoUp)
{
  struct points_case {
    std::int32_t amount;
    bool with_summon;
    std::int32_t stage;
    float difficulty;
    std::int32_t expected;
  };
  // Summon factor 2, first stage factor 1.5.
  const points_case cases[] = {
      {5, false, -1, 0.5f, 3},  // 2.5 goes up
      {3, false, -1, 0.5f, 2},  // 1.5 goes up
      {5, true, -1, 0.5f, 5},
      {2, true, 0, 1.0f, 6},
      {2, false, 1, 1.0f, 0},             // stage 1 has factor 0
      {INT_MAX, true, 0, 4.0f, INT_MAX},  // far past the range: its end
  };
  system_t& system = open_battle();
  info::difficultyinf_t difficulty = *system.difficulty();
  // The system reads the difficulty through this pointer, so the loop can change factors[3] in the
  // local copy without setting it again. The copy must outlive the calls to scaled_points.
  system.set_difficulty(&difficulty);
  for (const points_case& c : cases) {
    difficulty.factors[3] = c.difficulty;
    system.strata.floor_stage_for_change().stage = c.stage;
    EXPECT_EQ(system.rewards.scaled_points(c.amount, c.with_summon), c.expected) << c.amount << " " << c.stage;
  }
}

// The search starts at the unit flagged last, removes dead units on its way and stops at the first
// living one, which stays in the list. An empty list gives false.
TEST_F(FloorEventsTest, TheNewestLivingFlaggedUnitIsFoundAndTheDeadAreDropped)
{
  system_t& system = open_battle();
  EXPECT_FALSE(system.rewards.pop_until_living());
  const auto living = add_unit(system, unit_type_enemy, race_enemy, {2, 2});
  const auto dead = add_unit(system, unit_type_enemy, race_enemy, {3, 2});
  // Half a point of HP is above zero, yet the unit already counts as dead; a test for zero alone
  // would keep it.
  dead->hp_value = 0.5;
  system.rewards.flag_unit(living);
  system.rewards.flag_unit(dead);
  EXPECT_TRUE(system.rewards.pop_until_living());
  EXPECT_EQ(system.rewards.flagged_units().size(), 1u);
  living->hp_value = 0.0;
  EXPECT_FALSE(system.rewards.pop_until_living());
  EXPECT_TRUE(system.rewards.flagged_units().empty());
}

// The camera's lines of a look, from the first "end regard" on.
std::vector<std::string> camera_lines(const command_log_t& log)
{
  std::vector<std::string> lines;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Kept lines stay in log order, which lets the tests check the sequence of camera calls.
  for (const std::string& line : log.lines)
    if (line.rfind("camera", 0) == 0 || line == "end regard" || line == "hold token") lines.push_back(line);
  return lines;
}

// Positions are compared as text, in the number format of the log. That also lets an expected NaN
// match a logged one, which a comparison of floats could not do.
std::string at(tobiro::world_point p)
{
  return camera_number(p.x) + "," + camera_number(p.y) + "," + camera_number(p.z);
}

// NaN stands for an argument that is not given. The boss look passes only NaN for its pose, so the
// view's own angles and distance, 0.1, 0.2 and 30, come back in the logged pose.
TEST_F(FloorEventsTest, ALookAtTheBossOverASecondZoomsUntilTheNextLookAtThePlayerWhichEasesBack)
{
  system_t& system = open_battle();
  ASSERT_TRUE(system.strata.load_fixed_stratum(8, 8, "cave", 2, false));
  auto& stage = dynamic_cast<recording_stage_t&>(*system.parts.stage);
  stage.view = {0.4f, {0.1f, 0.2f, 30.0f}, false};
  const auto player = add_player(system, {3, 3});
  const auto boss = add_unit(system, unit_type_enemy, race_enemy, {5, 5});
  // Bit 2 of the second flag word is what lets the look find this unit as the boss; its HP must
  // also count as living.
  boss->flags[1] |= 2;
  boss->hp_value = 10.0;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  log->lines.clear();

  EXPECT_TRUE(system.staging.look_boss(1, {nan, nan, nan}, nan, nan, nan, nan, 2.0f, 2.0f));
  const std::string boss_at = at(point_to_world_at_height({5.5f, 5.5f}, nan));
  EXPECT_EQ(camera_lines(*log), (std::vector<std::string>{
                                    "end regard",
                                    "camera zoom 2 limit 900",
                                    "camera focus " + boss_at + " unit 0 in 2 focus 1.33333",
                                    "camera pose eased 0.1,0.2,30 in 2 focus 1.33333",
                                }));
  // The boss look leaves one token held by the stage, the same one staging keeps as its look
  // token. The next look at the player lets go of it, so look_token is null afterwards.
  ASSERT_EQ(stage.held.size(), 1u);
  EXPECT_EQ(stage.held[0], system.staging.look_token());

  log->lines.clear();
  EXPECT_EQ(run("return _BTL_LookPlayer(2)"), "true");
  const std::string player_at = at(rect_to_world(player->footprint()));
  EXPECT_EQ(camera_lines(*log),
            (std::vector<std::string>{
                "end regard",
                "hold token",
                "camera pair nan nan in 2",
                "camera focus " + player_at + " unit " + std::to_string(player->id) + " in 2 focus 2",
                "camera angles eased 0.1,0.2,30 in 2",
            }));
  EXPECT_EQ(system.staging.look_token(), nullptr);

  // Without the boss's mark, no time means half as long again as the
  // camera's own glide, back to its defaults.
  log->lines.clear();
  // In Lua 0/0 is NaN, so no time is given. The view's glide is 0.4, and 0.4 * 1.5 makes the
  // expected 0.6.
  EXPECT_EQ(run("return _BTL_LookPlayer(0/0)"), "true");
  EXPECT_EQ(camera_lines(*log).back(), "camera angles nan,nan,nan in 0.6");
}

TEST_F(FloorEventsTest, ALookNeedsItsTargetAndTakesNoTimeWhileSkipping)
{
  EXPECT_EQ(run("return _BTL_LookPlayer(1)"), "false");
  EXPECT_EQ(run("return _BTL_LookBoss(0, 0, 0, 0, 0, 0, 0, 0, 0, 1)"), "false");
  system_t& system = open_battle();
  ASSERT_TRUE(system.strata.load_fixed_stratum(8, 8, "cave", 2, false));
  auto& stage = dynamic_cast<recording_stage_t&>(*system.parts.stage);
  stage.view = {0.4f, {0.1f, 0.2f, 30.0f}, false};
  // Without a player the result is false, but the camera calls are still made, with NaN as the
  // position and 0 as the unit.
  EXPECT_FALSE(system.staging.look_player(1.0f));
  EXPECT_EQ(camera_lines(*log)[2], "camera focus nan,nan,nan unit 0 in 1 focus 1");
  const auto dead_boss = add_unit(system, unit_type_enemy, race_enemy, {5, 5});
  dead_boss->flags[1] |= 2;
  dead_boss->hp_value = 0.5;
  EXPECT_EQ(run("return _BTL_LookBoss(1, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 0/0, 1)"), "false");

  // At the player: the given coordinates replace the player's, the angles
  // come in degrees and a wide screen widens the view angle.
  add_player(system, {3, 3});
  log->lines.clear();
  // Given values win and NaN keeps the current one: x and z become 7 and 9 while y stays the
  // player's. 180 degrees turns into 3.14159 radians, and 57.29578 degrees is 1 radian, which the
  // wide screen raises to 1.30332.
  EXPECT_EQ(run("return _BTL_LookBoss(0, 7, 0/0, 9, 180, 0/0, 0/0, 57.29578, 0/0, 0.5)"), "true");
  const std::string y = camera_number(rect_to_world({3, 3, 4, 4}).y);
  EXPECT_EQ(camera_lines(*log),
            (std::vector<std::string>{
                "end regard",
                "camera focus 7," + y + ",9 unit " + std::to_string(system.player_unit_id()) + " in 0.5 focus 0.833333",
                "camera view angle 1.30332 in 0.5",
                "camera pose 3.14159,0.2,30 in 0.5 focus 0.833333",
            }));
  EXPECT_FALSE(system.staging.look_flag());

  // While the view is skipping, the three seconds asked for below become 0.
  stage.view.skipping = true;
  log->lines.clear();
  system.staging.look_player(3.0f);
  EXPECT_EQ(camera_lines(*log).back(), "camera angles nan,nan,nan in 0");
}

TEST_F(FloorEventsTest, ALookOfASecondTakesNoTimeWhileTheSkipInputHurriesTheBattle)
{
  system_t& system = open_battle();
  ASSERT_TRUE(system.strata.load_fixed_stratum(8, 8, "cave", 2, false));
  add_player(system, {3, 3});
  // A real stage replaces the recording one, so the glide is read from the view itself. The view
  // is a reference into this stage, and the local pointer keeps the stage alive throughout the
  // loop.
  auto stage = std::make_shared<battle_stage_t>(system, &system, nullptr);
  system.parts.stage = stage;
  const core::field_view_t& view = stage->stage.impl->view();
  // The battle runs: its tokens no longer hold the skip input back.
  system.lifecycle.drop_preparation_token();
  system.lifecycle.drop_run_token();
  CProcess battle("Battle");
  struct case_t {
    const char* what;
    bool skip;
    float frames;  // the camera's glide
  };
  // One second is expected as 60 frames of glide, although the battle advances by a thirtieth of a
  // second here.
  for (const case_t& c : {case_t{"at normal speed", false, 60.0f}, {"hurried with skip", true, 0.0f}}) {
    g_input->keys[vk::LCONTROL] = c.skip ? 0x80 : 0;
    // The key is set before this frame and the look comes after it, so the look meets the battle
    // in the state the input has put it in.
    system.advance(battle, false, 1.0 / 30.0);
    EXPECT_TRUE(system.staging.look_player(1.0f)) << c.what;
    EXPECT_EQ(view.live.camera_speed.at_x, c.frames) << c.what;
  }
  // The input object is global, so the key is released again; otherwise later tests would run with
  // skip held down.
  g_input->keys[vk::LCONTROL] = 0;
}

}  // namespace
}  // namespace tobiro::battle
