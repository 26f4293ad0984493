/*
 * Checks the memory that the battle logic keeps for each unit, and the helpers that work on it.
 * battle_memory makes the memory on the first request and returns the same object afterwards, so
 * whatever it starts from, such as the use counters, must be set before that first call. Random
 * picks are checked by stepping a copy of the unit's stream and comparing states, which shows how
 * many draws were made as well as what came out.
 */
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/memory_queries.h"

#include "battle/logic/step_board.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::StepBoard;

using BattleMemory = StepBoard;

TEST_F(BattleMemory, EachKindOfUnitGetsItsOwnMemoryOnce)
{
  auto& system = board({"#####", "#000#", "#####"});
  auto plain = put(system, {1, 1}, 0x100);
  log_t& first = battle_memory(*plain);
  EXPECT_EQ(&battle_memory(*plain), &first) << "made once, then the same";
  // typeid on the reference gives the exact class of the object; a dynamic_cast to log_t would
  // also accept the AI's memory.
  EXPECT_EQ(typeid(first), typeid(log_t)) << "neither AI nor player memory";
  EXPECT_EQ(first.route_reset_turn, -1);
  EXPECT_EQ(first.route_reset_seen, -32768);

  // Set before the valet's memory is made, which takes each counter less one: 7 gives 6 and 3
  // gives 2.
  tobiro::data::dung2_object().fresh_use_counter = 7;
  tobiro::data::dung2_object().fresh_use_counter2 = 3;
  auto valet = put_npc(system, {2, 1}, 0x02);
  auto foe = put_npc(system, {3, 1}, 0x100);
  ai_t& ai = dynamic_cast<ai_t&>(battle_memory(*valet));
  // A copy, so stepping it below does not move the valet's own stream. rng0 equals the stream as
  // it stands, and rng1, rng2 and rng3 are one, two and three steps further.
  generator_t g = valet->stream;
  EXPECT_EQ(ai.rng0.value(), g.value());
  for (const generator_t* rng : {&ai.rng1, &ai.rng2, &ai.rng3}) {
    g.step();
    EXPECT_EQ(rng->value(), g.value()) << "each generator one step after the one before";
  }
  EXPECT_EQ(ai.uses_a, 6);
  EXPECT_EQ(ai.uses_b, 2);
  EXPECT_EQ(dynamic_cast<ai_t&>(battle_memory(*foe)).uses_a, 0) << "only allies count the uses";
  EXPECT_EQ(ai.target_a, (triple_t{-1, -1, -2}));
  EXPECT_FALSE(triple_is_set(ai.target_a));
  // Only the middle number is zeroed.
  EXPECT_EQ(triple_copy_cleared({4, 5, 6}), (triple_t{4, 0, 6}));
}

TEST_F(BattleMemory, ANewTurnClearsOnlyTheTurnsFlags)
{
  ai_t ai;
  ai.route_fresh = ai.busy = ai.ai_flag6 = true;
  ai.ai_flag1 = ai.ai_flag2 = ai.ai_flag3 = ai.ai_flag4 = ai.ai_flag5 = ai.ai_flag7 = ai.ai_flag8 = true;
  log_t& as_log = ai;
  // Called through the base class, and still it has to clear what belongs to the AI's memory.
  as_log.reset();
  EXPECT_FALSE(ai.route_fresh || ai.busy || ai.ai_flag6);
  EXPECT_TRUE(ai.ai_flag1 && ai.ai_flag2 && ai.ai_flag3 && ai.ai_flag4 && ai.ai_flag5 && ai.ai_flag7 && ai.ai_flag8);

  pc_t pc;
  pc.route_fresh = pc.pc_flag = pc.has_ended_turn = true;
  pc.reset();
  EXPECT_FALSE(pc.route_fresh);
  // has_ended_turn outlives reset, so a new turn cannot count on reset to clear it.
  EXPECT_TRUE(pc.pc_flag && pc.has_ended_turn);
}

TEST_F(BattleMemory, OnlyEnemiesAreMarked)
{
  auto& system = board({"#####", "#000#", "#####"});
  auto enemy = std::make_shared<tobiro::battle::unit::enemy_unit_t>(
      tobiro::battle::unit::make_unit_init(&system, serial, seeds,
                                           *tobiro::data::find_unitinf(battle_kit::race_fighter), {1, 1}, 4, 0x100),
      1);
  system.registry.units()[enemy->id] = enemy;
  auto valet = put_npc(system, {2, 1}, 0x02);
  mark_all_enemies(system);
  EXPECT_TRUE(enemy->ai_memory().ai_flag5);
  EXPECT_FALSE(valet->ai_memory().ai_flag5);
}

TEST_F(BattleMemory, ThePassive84PickDrawsAmongTheRecordsOfItsRanges)
{
  auto unit = make_unit(battle_kit::race_fighter);
  const passive84_pick_t none = pick_passive84_id(*unit);
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.state.value(), unit->stream.value()) << "nothing drawn without ids";

  unit->add_passives(battle_kit::unit_choice_ranges);
  const passive84_pick_t pick = pick_passive84_id(*unit);
  // Repeats the draw by hand: one step of the stream, then its first word modulo the three ids. A
  // word of 7 would give 7 % 3 = 1 and so id 501.
  generator_t expected = unit->stream;
  expected.step();
  const std::int32_t ids[] = {500, 501, 502};
  EXPECT_EQ(pick.state.value(), expected.value());
  EXPECT_EQ(pick.id, ids[expected.words[0] % 3]) << "the empty second range adds nothing";
  EXPECT_EQ(unit->stream.value(), none.state.value()) << "the unit's own stream is left to the caller";
}

TEST_F(BattleMemory, ARangeOfEveryIdDrawsAmongTheRecordsWithoutWalkingEveryNumber)
{
  auto unit = make_unit(battle_kit::race_fighter);
  // The range covers every id, so the pick has to choose from the existing records; whichever it
  // takes must therefore be found again.
  unit->add_passives(battle_kit::unit_choice_every_id);
  const passive84_pick_t pick = pick_passive84_id(*unit);
  EXPECT_NE(tobiro::data::find_unitinf(pick.id), nullptr) << pick.id;
}

TEST(BattleMemoryCells, RememberedCellsAreAMostRecentlyUsedList)
{
  struct case_t {
    std::deque<std::int32_t> before;
    std::int32_t cell;
    std::deque<std::int32_t> after;
  };
  const case_t cases[] = {
      {{}, -1, {-1}},              // an empty list takes any cell
      {{5, 6}, 5, {5, 6}},         // already in front
      {{5, 6}, -1, {5, 6}},        // no cell
      {{-1, 5, 6}, 7, {7, 5, 6}},  // a leading -1 goes first
      {{5, 6, 7}, 7, {7, 5, 6}},   // moved to the front, not repeated
      {{1, 2, 3}, 4, {4, 1, 2}},   // cut to the capacity
  };
  for (const case_t& c : cases) {
    std::deque<std::int32_t> queue = c.before;
    // With a capacity of 3, adding 4 to 1, 2, 3 pushes out the 3 at the back. A -1 in front is
    // removed before the new cell goes in, so 5 and 6 both stay when 7 arrives.
    remember_cell(queue, c.cell, 3);
    EXPECT_EQ(queue, c.after) << "cell " << c.cell;
  }
}

TEST_F(StepBoard, ExplorationRestartsAroundThePositionAndAtTheDoorways)
{
  auto& system = board_with_doorways({"######", "#000  ", "#000 #", "######"}, {{-1, -1}, {-1, -1}, {4, 1}});
  ai_t ai;
  ai.mark = 9;
  ai.queue = {1, 2};
  // The position is on the right edge of a grid 6 wide. Of its eight neighbours the three at x = 6
  // are off the grid and become a single -1; the other five are queued, walls included, and the
  // position itself is not. The old queue and mark are replaced, and of the three doorways only
  // the one that is not -1,-1 is queued.
  restart_exploration(ai, {5, 1}, *system.floor());
  const auto cell = [](int x, int y) { return std::int32_t(tobiro::grid_no_of({x, y})); };
  EXPECT_EQ(ai.queue, (std::deque<std::int32_t>{-1, cell(4, 0), cell(5, 0), cell(4, 1), cell(4, 2), cell(5, 2)}))
      << "ascending, the cells off the grid once as -1";
  EXPECT_EQ(ai.ai_queue, (std::deque<std::int32_t>{cell(4, 1)}));
  EXPECT_EQ(ai.mark, -1);
}

}  // namespace
