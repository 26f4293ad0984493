/*
 * Runs single steps on small boards drawn as rows of text and checks what they leave behind.
 * make_step turns a cell and a direction into a step_t, try_steps works through a list of those,
 * and move_unit carries out one direction, which the unit's passives may change or cancel. A step
 * that succeeds moves the unit and appends a move_t to the caller's step_orders_t. That list keeps
 * growing across calls, so a test that steps twice clears it in between.
 */
#include "battle/logic/engine/step_primitives.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "battle/kit/tuned_config.h"
#include "battle/logic/step_board.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::StepBoard;
using tobiro::horizontal_t;

constexpr std::uint32_t enemy = 0x100;
constexpr std::uint32_t player = 0x01;

std::int32_t cell_no(horizontal_t<int> p) { return static_cast<std::int32_t>(tobiro::grid_no_of(p)); }

// The cast to a reference throws std::bad_cast for an order of another kind. The result refers to
// the object behind the list's entry, so read it before clearing the list.
const tobiro::battle::act::move_t& only_move(const step_orders_t& orders)
{
  EXPECT_EQ(orders.size(), 1u);
  return dynamic_cast<const tobiro::battle::act::move_t&>(*orders.front());
}

class StepPrimitives : public StepBoard {};

TEST_F(StepPrimitives, MakeStepReachesTheNeighbourCellOrStaysForAnyOtherDirection)
{
  board({"#####", "#000#", "#000#", "#000#", "#####"});
  struct row_t {
    horizontal_t<int> from;
    std::int32_t dir;
    step_t expected;
  };
  const std::int32_t width = 5;
  for (const row_t& row : {
           // Direction 2 leads from {2, 2} to {3, 2}, cell 2 * 5 + 3 = 13. Values outside 0 to 7,
           // here -1 and 9, keep the cell yet stay in dir as given. The last row leaves the grid
           // at y = -1: its cell number becomes -1, but the coordinates stay as computed.
           row_t{{2, 2}, 2, {2, 3, 2, 2 * width + 3}},
           row_t{{2, 2}, 7, {7, 1, 1, 1 * width + 1}},
           row_t{{2, 2}, -1, {-1, 2, 2, 2 * width + 2}},
           row_t{{2, 2}, 9, {9, 2, 2, 2 * width + 2}},
           row_t{{0, 0}, 0, {0, 0, -1, -1}},
       }) {
    EXPECT_EQ(make_step(row.from, row.dir), row.expected) << "direction " << row.dir;
  }
}

TEST_F(StepPrimitives, TryStepsStopsAtAStayEntryAndTakesTheFirstPossibleStep)
{
  auto& system = board({"#####", "#000#", "#000#", "#####"});
  auto unit = put_npc(system, {1, 1}, enemy);
  step_orders_t orders;
  // The stay entry ends the search with -1, although the east step behind it is open.
  EXPECT_EQ(try_steps(orders, *unit, {make_step(unit->cell, -1), make_step(unit->cell, 2)}, 0), -1);
  EXPECT_TRUE(orders.empty());
  EXPECT_EQ(unit->cell, (horizontal_t<int>{1, 1}));

  // North is a wall; east is the first possible step.
  EXPECT_EQ(try_steps(orders, *unit, {make_step(unit->cell, 0), make_step(unit->cell, 2)}, 0), 1);
  EXPECT_EQ(only_move(orders).direction, 2);
  EXPECT_EQ(unit->cell, (horizontal_t<int>{2, 1}));

  // The unit now stands at {2, 1} with wall to the north and north-west, so the list runs out and
  // the answer is 0, which the flag form reports as false.
  orders.clear();
  EXPECT_EQ(try_steps(orders, *unit, {make_step(unit->cell, 0), make_step(unit->cell, 7)}, 0), 0);
  EXPECT_FALSE(try_steps_flag(orders, *unit, {make_step(unit->cell, 0)}, 0));
  EXPECT_TRUE(orders.empty());
}

// A battle controller in the middle of the player's multi-step move.
class walking_controller_t final : public tobiro::battle::controller_t {
 public:
  bool idle() override { return true; }
  bool input_ready() override { return false; }
  bool walking() override { return true; }
};

TEST_F(StepPrimitives, TheMoveOrderCarriesTheStepAndTheUnitsSide)
{
  const auto walk = std::make_shared<walking_controller_t>();
  struct row_t {
    std::uint32_t type_word;
    std::int32_t kind;
    bool walking;
    std::uint8_t party_bit0, party_bit1;
    std::int32_t pace;
    bool regards_itself;
  };
  // Pace is 1 for kind 1 and 2 while the controller is walking, even for an enemy. Bit 0 of the
  // type word ends up in fixes_parity and bit 1 in valet_byte, so 0x02 gives 0 and 1.
  for (const row_t& row : {
           row_t{enemy, 0, false, 0, 0, 0, false},
           row_t{enemy, 1, false, 0, 0, 1, false},
           row_t{enemy, 0, true, 0, 0, 2, false},
           row_t{0x02, 0, false, 0, 1, 0, false},
           row_t{player, 0, false, 1, 0, 0, true},
       }) {
    // The row after the walking one expects pace 0 again, so each row needs a board without the
    // earlier controller.
    auto& system = board({"#####", "#000#", "#####"});
    auto unit = put_npc(system, {1, 1}, row.type_word);
    if (row.walking) system.lifecycle.set_controller(walk);
    step_orders_t orders;
    EXPECT_TRUE(move_unit(orders, *unit, row.kind, 0, 2, false));
    const auto& move = only_move(orders);
    EXPECT_EQ(move.unit, unit->id);
    EXPECT_EQ((horizontal_t<int>{move.cell_x, move.cell_y}), (horizontal_t<int>{2, 1}));
    EXPECT_EQ(move.direction, 2);
    EXPECT_EQ(unit->dir, 2);
    EXPECT_TRUE(std::isnan(move.step_time_seconds)) << "a record whose move time is 0 asks for the standard time";
    EXPECT_EQ(move.fixes_parity, row.party_bit0 != 0);
    EXPECT_EQ(move.valet_byte, row.party_bit1);
    EXPECT_EQ(move.pace, row.pace) << "type word " << row.type_word << ", kind " << row.kind;
    EXPECT_EQ(move.regard, row.regards_itself ? unit->id : 0);
  }
}

TEST_F(StepPrimitives, AConfusedUnitMayLoseItsStepOrKeepItsDirectionWhenNothingElseIsOpen)
{
  struct row_t {
    double turns_aside;
    double stays;
    bool moves;
  };
  // The second chance counts only after the first has hit: {1, 1} loses the step, {1, 0} looks for
  // another direction, and {0, 1} steps as asked. move_unit returns true in all three, so the
  // orders and the cell have to tell them apart.
  for (const row_t& row : {row_t{1.0, 1.0, false}, row_t{1.0, 0.0, true}, row_t{0.0, 1.0, true}}) {
    battle_kit::tuned_config_t config{{32, row.turns_aside}, {33, row.stays}};
    // A dead end: only east is open, and the unit already faces east, so a
    // confused unit finds no other direction and keeps the one it asked for.
    auto& system = board({"####", "#00#", "####"});
    auto unit = put_npc(system, {1, 1}, enemy);
    unit->dir = 2;
    unit->add_passives(battle_kit::confused_steps);
    step_orders_t orders;
    EXPECT_TRUE(move_unit(orders, *unit, 0, 0, 2, false)) << "the step counts even when the unit stays";
    EXPECT_EQ(orders.size(), row.moves ? 1u : 0u);
    EXPECT_EQ(unit->cell, (row.moves ? horizontal_t<int>{2, 1} : horizontal_t<int>{1, 1}));
  }
}

// Both chances hit, so a confused unit loses its step, except the player
// while its multi-step move is under way.
TEST_F(StepPrimitives, OnlyTheWalkingPlayerStepsAsAskedThroughConfusion)
{
  battle_kit::tuned_config_t config{{32, 1.0}, {33, 1.0}};
  const auto walk = std::make_shared<walking_controller_t>();
  struct row_t {
    std::uint32_t type_word;
    bool walking;
    bool moves;
  };
  // The exemption needs both conditions: the second row takes away the walk and the third the
  // player, and each then loses its step.
  for (const row_t& row : {row_t{player, true, true}, row_t{player, false, false}, row_t{enemy, true, false}}) {
    auto& system = board({"####", "#00#", "####"});
    auto unit = put_npc(system, {1, 1}, row.type_word);
    unit->add_passives(battle_kit::confused_steps);
    if (row.walking) system.lifecycle.set_controller(walk);
    step_orders_t orders;
    EXPECT_TRUE(move_unit(orders, *unit, 0, 0, 2, false));
    EXPECT_EQ(unit->cell, (row.moves ? horizontal_t<int>{2, 1} : horizontal_t<int>{1, 1}))
        << "type word " << row.type_word << (row.walking ? ", walking" : "");
  }
}

TEST_F(StepPrimitives, AForcedStepIgnoresConfusion)
{
  battle_kit::tuned_config_t config{{32, 1.0}, {33, 1.0}};
  auto& system = board({"####", "#00#", "####"});
  auto unit = put_npc(system, {1, 1}, enemy);
  unit->add_passives(battle_kit::confused_steps);
  step_orders_t orders;
  // The last argument forces the step; with both chances at 1.0 an unforced call would leave the
  // unit where it is.
  EXPECT_TRUE(move_unit(orders, *unit, 0, 0, 2, true));
  EXPECT_EQ(only_move(orders).direction, 2);
}

TEST_F(StepPrimitives, ADeflectedUnitTurnsToAnOpenSideOfItsStep)
{
  // Kind 1 deflects without the first chance: of the two sides of the
  // north-east step, east is walled and north is open.
  auto& system = board({"#####", "#000#", "#00##", "#####"});
  auto unit = put_npc(system, {2, 2}, enemy);
  unit->add_passives(battle_kit::deflected_steps);
  step_orders_t orders;
  // The step asked for would end at {3, 1}; the turn to direction 0 ends at {2, 1} instead.
  EXPECT_TRUE(move_unit(orders, *unit, 1, 0, 1, false));
  EXPECT_EQ(only_move(orders).direction, 0);
  EXPECT_EQ(unit->cell, (horizontal_t<int>{2, 1}));
}

TEST_F(StepPrimitives, ALuringEnemyTurnsAsideFromASeenStepAndMovesFromWhereItStands)
{
  class luring_enemy_t final : public battle_kit::test_unit_on_t<tobiro::battle::unit::enemy_unit_t> {
   public:
    using test_unit_on_t::test_unit_on_t;
  };
  // The player watches along the corridor row 1; a floor object lies in
  // the enemy's room. North, north-west and north-east are seen; east is
  // not and brings the enemy no farther from the player, west would.
  auto& system = board_with_doorways({"##########", "#00000   #", "#00000####", "#00000####", "##########"});
  auto lure = std::make_shared<luring_enemy_t>(
      tobiro::battle::unit::make_unit_init(&system, serial, seeds,
                                           *tobiro::data::find_unitinf(battle_kit::race_fighter), {3, 2}, 4, enemy),
      1);
  // This enemy is built by hand and not through put_npc, so the test enters it in the registry
  // under its own id.
  system.registry.units()[lure->id] = lure;
  lure->add_passives(battle_kit::luring_steps);
  // Counted in columns, the enemy at x = 3 is 5 from the watcher at x = 8. East makes that 4 and
  // west 6, which is why west is ruled out.
  auto watcher = put(system, {8, 1}, player);
  watcher->type = tobiro::battle::unit_type_player;
  watcher->flags[0] |= 1;
  const tobiro::horizontal_t<int> object_cell{1, 3};
  system.population.append_lower(
      cell_no(object_cell),
      std::make_shared<tobiro::battle::lower_t>(tobiro::battle::lower_init_t{
          &system, 0x20000001, tobiro::data::find_unitinf(battle_kit::race_fighter), object_cell}));
  step_orders_t orders;
  EXPECT_TRUE(move_unit(orders, *lure, 0, 0, 0, false));
  EXPECT_EQ(only_move(orders).direction, 2);
  EXPECT_EQ(lure->cell, (horizontal_t<int>{4, 2}));

  orders.clear();
  // The first call moved the enemy to {4, 2}. Back at its start, the same request for north now
  // reaches {3, 1}, the cell it was turned away from before.
  lure->set_position({3, 2});
  EXPECT_TRUE(move_unit(orders, *lure, 0, 1, 0, false)) << "a step with a flag is not turned aside";
  EXPECT_EQ(lure->cell, (horizontal_t<int>{3, 1}));
}

TEST_F(StepPrimitives, NeighbourStepsAreTheEightDirectionsInAnOrderOfTheUnitsGenerator)
{
  auto& system = board({"#####", "#000#", "#000#", "#000#", "#####"});
  auto unit = put_npc(system, {2, 2}, enemy);
  // A copy, so the draws made below leave it unchanged and it can restore the starting state
  // later.
  const generator_t before = unit->ai_memory().rng0;
  std::vector<step_t> steps = neighbour_steps(*unit);
  EXPECT_NE(unit->ai_memory().rng0.value(), before.value());
  std::vector<std::int32_t> dirs;
  for (const step_t& s : steps) dirs.push_back(s.dir);
  // Sorting drops the random order, so this checks that each direction occurs exactly once.
  std::sort(dirs.begin(), dirs.end());
  EXPECT_EQ(dirs, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));

  unit->ai_memory().rng0 = before;
  EXPECT_EQ(neighbour_steps(*unit), steps) << "the same generator state gives the same order";
}

TEST_F(StepPrimitives, FleeingTakesTheStepFarthestFromTheThreat)
{
  auto& system = board_with_doorways({"#######", "#00000#", "#00000#", "#00000#", "#######"});
  auto unit = put_npc(system, {2, 2}, enemy);
  // The mark holds the cell number of a remembered doorway. Any value but -1 works here, so that
  // the reset by flee_steps can be seen.
  unit->ai_memory().mark = 7;
  step_orders_t orders;
  ASSERT_TRUE(flee_steps(orders, *unit, 0, {{5.5f, 2.5f}}));
  // West, north-west and south-west all lie 4 cells from the point.
  EXPECT_EQ(unit->cell.x, 1);
  EXPECT_EQ(unit->ai_memory().mark, -1);
}

TEST_F(StepPrimitives, SeenByAnyProbesThePositionAndPutsTheUnitBack)
{
  auto& system = board({"#########", "#0000000#", "#0000000#", "#########"});
  auto unit = put_npc(system, {6, 1}, enemy);
  auto watcher = put(system, {1, 1}, player);
  watcher->dir = 2;
  const std::vector<std::shared_ptr<tobiro::battle::unit_t>> watchers{watcher};
  EXPECT_TRUE(seen_by_any(*unit, {2, 1}, watchers)) << "right beside the watcher";
  EXPECT_EQ(unit->cell, (horizontal_t<int>{6, 1}));
  // The area has to return along with the cell. Its right and bottom edges are exclusive, so {6,
  // 1, 7, 2} is the single cell {6, 1}.
  EXPECT_EQ(unit->area(), (tobiro::h_rect_t<int>{6, 1, 7, 2}));
  // This unit is also next to {2, 1}, so its side and not its distance makes the answer false.
  const std::vector<std::shared_ptr<tobiro::battle::unit_t>> own_side{put_npc(system, {1, 2}, enemy)};
  EXPECT_FALSE(seen_by_any(*unit, {2, 1}, own_side)) << "a unit of the same side watches for nobody";
  EXPECT_EQ(unit->cell, (horizontal_t<int>{6, 1}));
}

TEST_F(StepPrimitives, AdjacentLivingUnitNeedsLifeOverlapAndNearness)
{
  auto& system = board({"######", "#0000#", "#0000#", "######"});
  auto unit = put(system, {2, 1}, enemy);
  const tobiro::h_rect_t<int> around{1, 1, 4, 3};
  EXPECT_TRUE(adjacent_living_unit(around, {1, 1}, *unit));
  EXPECT_FALSE(adjacent_living_unit(around, {4, 2}, *unit)) << "two cells away";
  // The point is the unit's own cell, so nearness holds. The rectangle starts at x = 3, where the
  // unit's area ends, and touching edges do not overlap.
  EXPECT_FALSE(adjacent_living_unit({3, 1, 4, 2}, {2, 1}, *unit)) << "outside the rectangle";
  // Half a hit point already counts as not living; the value need not reach 0.
  unit->hp_value = 0.5;
  EXPECT_FALSE(adjacent_living_unit(around, {1, 1}, *unit));
}

}  // namespace
