/*
 * Checks who may stand where and which step a pressed direction becomes. can_occupy judges a
 * target area against tiles and units under a mode, and can_step adds the rule for cutting corners
 * on diagonals. Ally order and the remembered route and busy flags decide whether one valet may
 * pass another. resolve_step_direction builds on free steps, turning a blocked press along a wall
 * or refusing it with -1.
 */
#include "battle/logic/occupancy.h"

#include <cmath>
#include <numbers>

#include "battle/logic/battle_memory_access.h"
#include "battle/logic/step_board.h"
#include "battle/unit/hug.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::StepBoard;

// Type words: bit 0x02 marks the units that others may walk through in mode 1, and neither the
// enemy nor the player word has it.
constexpr std::uint32_t enemy = 0x100;
constexpr std::uint32_t player = 0x01;
constexpr std::uint32_t valet = 0x02;

// Input angles are in radians, 0 for north and growing clockwise, so 90 degrees is east.
float degrees(double d) { return float(d * std::numbers::pi / 180.0); }

TEST_F(StepBoard, ADiagonalNeverCutsAWallCornerButPassesAUnit)
{
  auto& system = board({"#####", "#000#", "#0#0#", "#000#", "#####"});
  auto mover = put(system, {1, 2}, enemy);
  // Areas are left, top, right, bottom with the last two exclusive, so this is the single cell (2,
  // 3). The wall at (2, 2) lies beside the diagonal, not on it, and only the step check sees it.
  EXPECT_TRUE(can_occupy(*mover, 0, {2, 3, 3, 4})) << "the target cell itself is free";
  EXPECT_FALSE(can_step(*mover, 3, 0)) << "south-east would cut the wall's corner";
  EXPECT_FALSE(can_step(*mover, 1, 0)) << "north-east likewise";
  EXPECT_TRUE(can_step(*mover, 4, 0));

  auto& open = redraw(system, {"#####", "#000#", "#000#", "#000#", "#####"});
  auto walker = put(open, {1, 1}, enemy);
  put(open, {2, 1}, enemy);
  EXPECT_TRUE(can_step(*walker, 3, 0)) << "a unit beside the diagonal does not stop it";
  EXPECT_FALSE(can_step(*walker, 2, 0)) << "but the unit's own cell is taken";
}

TEST_F(StepBoard, TheGatheredNeighboursAnswerEveryStepAsTheWholeMapDoes)
{
  auto& system = board({"#######", "#00000#", "#00#00#", "#00000#", "#######"});
  auto mover = put(system, {2, 1}, valet);
  put(system, {1, 1}, player);
  put(system, {3, 1}, enemy);
  put(system, {1, 2}, valet);
  put(system, {5, 3}, enemy);  // out of one step's reach
  // Gathered once and reused for all 24 pairs of mode and direction. The mover itself is not among
  // the three units, nor is the enemy at (5, 3).
  const step_neighbours_t near = step_neighbours(*mover);
  EXPECT_EQ(near.units.size(), 3u);
  for (std::int32_t mode : {0, 1, 3})
    for (std::int32_t dir = 0; dir < 8; ++dir)
      EXPECT_EQ(can_step_among(*mover, dir, mode, near), can_step(*mover, dir, mode))
          << "mode " << mode << " dir " << dir;
}

TEST_F(StepBoard, ModesDecideWhichUnitsStandInTheWay)
{
  auto& system = board({"######", "#0000#", "#0#00#", "######"});
  auto mover = put(system, {1, 1}, enemy);
  auto walkable = put(system, {2, 1}, valet);
  auto solid = put(system, {3, 1}, enemy);
  auto passable = put(system, {4, 1}, enemy, battle_kit::race_object);
  auto passer = put(system, {4, 2}, enemy, battle_kit::race_passer);

  EXPECT_FALSE(can_occupy(*mover, 2, {2, 2, 3, 3})) << "mode 2 still refuses a closed tile";
  EXPECT_TRUE(can_occupy(*mover, 2, {3, 1, 4, 2})) << "but ignores units";
  EXPECT_TRUE(can_occupy(*mover, 1, {2, 1, 3, 2})) << "mode 1 walks through a type-bit-1 unit";
  EXPECT_FALSE(can_occupy(*mover, 1, {3, 1, 4, 2}));
  EXPECT_TRUE(can_occupy(*mover, 1, {1, 1, 2, 2})) << "a unit never stands in its own way";
  EXPECT_FALSE(can_occupy(*mover, 3, {4, 1, 5, 2})) << "a plain unit does not pass a passable one";
  // Mode 3 depends on both sides: this mover passes the passable unit, but the plain enemy at (3,
  // 1) still stops it.
  EXPECT_TRUE(can_occupy(*passer, 3, {4, 1, 5, 2}));
  EXPECT_FALSE(can_occupy(*passer, 3, {3, 1, 4, 2}));

  // A hold makes the walk-through unit solid.
  auto holder = put(system, {1, 2}, enemy);
  // The hold is stored on the holder, yet it changes how the other unit is treated, so mode 1
  // alone no longer lets a mover through.
  holder->hug = tobiro::battle::unit::make_hug(*walkable, *holder);
  EXPECT_FALSE(can_occupy(*mover, 1, {2, 1, 3, 2}));
}

TEST_F(StepBoard, AlliesPassTheUnitsAfterThemInTheOrderUnlessTheyAreBusy)
{
  auto& system = board({"#####", "#000#", "#####"});
  auto lead = put(system, {1, 1}, player);
  auto first = put_npc(system, {2, 1}, valet);
  auto second = put_npc(system, {3, 1}, valet);
  // The number is the place in the order, lower going first. The player's key is -1, ahead of both
  // valets at 0 and 1.
  roster(system, *first, 0);
  roster(system, *second, 1);
  EXPECT_EQ(order_key(*lead), (order_key_t{-1, false}));
  EXPECT_EQ(order_key(*second), (order_key_t{1, false}));

  EXPECT_TRUE(can_occupy(*lead, 0, {2, 1, 3, 2})) << "the player goes before every valet";
  EXPECT_FALSE(can_occupy(*second, 0, {2, 1, 3, 2})) << "a later valet does not push an earlier one";
  EXPECT_TRUE(can_occupy(*first, 0, {3, 1, 4, 2}));
  EXPECT_FALSE(can_occupy(*first, 0, {1, 1, 2, 2})) << "the player has no type bit 1";

  battle_memory(*second).route_fresh = true;
  EXPECT_FALSE(can_occupy(*first, 0, {3, 1, 4, 2})) << "a valet that has acted holds its place";
  // Cleared first, so that the next refusal can come only from the busy flag.
  battle_memory(*second).route_fresh = false;
  second->ai_memory().busy = true;
  EXPECT_FALSE(can_occupy(*first, 0, {3, 1, 4, 2})) << "so does a busy one";

  roster(system, *second, 0, true);
  // Both values are 0 here, so the flag decides: the key without it comes first.
  EXPECT_TRUE(precedes(order_key(*first), order_key(*second)));
  roster(system, *first, 5, true);
  roster(system, *second, 2, true);
  EXPECT_FALSE(precedes(order_key(*first), order_key(*second))) << "equal flags compare the values";
}

TEST_F(StepBoard, ThePressedDirectionIsResolvedOrRefused)
{
  auto& system = board({"#####", "#000#", "#000#", "#####"});
  auto lead = put(system, {2, 2}, player);
  put(system, {2, 1}, enemy);
  EXPECT_EQ(resolve_step_direction(*lead, 0, degrees(0.5)), -1) << "a unit in the way is never slid past";
  // Directions run from 0 to 7, so 9 is refused.
  EXPECT_EQ(resolve_step_direction(*lead, 9, degrees(0)), -1);
  EXPECT_EQ(resolve_step_direction(*lead, 2, degrees(90)), 2) << "a free step is taken as pressed";

  auto& walled = redraw(system, {"#####", "#0#0#", "#000#", "#####"});
  auto pressed = put(walled, {2, 2}, player);
  EXPECT_EQ(resolve_step_direction(*pressed, 0, degrees(0.5)), -1) << "within one degree there is no turn";
  // North is walled, and north-east would cut that wall's corner, so the first free step on the
  // leaning side is east.
  EXPECT_EQ(resolve_step_direction(*pressed, 0, degrees(30)), 2) << "the input leans east: two eighths clockwise";
  EXPECT_EQ(resolve_step_direction(*pressed, 0, degrees(-30)), 6);
  // A NaN angle leans to neither side, so no turn is chosen.
  EXPECT_EQ(turn_toward_input(std::nanf(""), 0, *pressed, 2), -1);

  auto& corner = redraw(system, {"#####", "#00##", "#00##", "#####"});
  auto diagonal = put(corner, {2, 2}, player);
  // The input points exactly along the diagonal and so gives no lean. Unlike a straight press, a
  // diagonal may still slide: east (3, 2) is wall and north (2, 1) is open.
  EXPECT_EQ(resolve_step_direction(*diagonal, 1, degrees(45)), 0)
      << "only the counter-clockwise side is free, so north-east slides north";
}

}  // namespace
