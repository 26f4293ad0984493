/*
 * Checks on small text boards whether a unit or a floor object may be put on a cell, and where the
 * search for a free cell ends. The room rule is a flag of placement_free and is tested by itself
 * first. The second test builds on one board, so its later checks depend on what was put there or
 * removed before.
 */
#include "battle/logic/placement_rule.h"

#include "battle/logic/step_board.h"
#include "battle/system/placement_test.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::StepBoard;

constexpr std::int32_t unit_kind = 1;
constexpr std::int32_t trap_kind = 3;

TEST_F(StepBoard, TheRoomRuleKeepsAwayFromDoorwaysAndRoomEdges)
{
  // Room 0 fills columns 1-4; its east doorway is the corridor cell (5, 2).
  auto& system =
      board_with_doorways({"########", "#0000  #", "#0000  #", "#0000  #", "########"}, {{-1, -1}, {-1, -1}, {5, 2}});
  // Fixes a one-cell fighter with the room rule on, so that only the cell differs between the
  // checks.
  const auto allows = [&](int x, int y) {
    return placement_free(system, {x, y}, battle_kit::race_fighter, 1, unit_kind, true);
  };
  EXPECT_TRUE(allows(2, 2));
  EXPECT_FALSE(allows(4, 2)) << "the cell in front of the doorway";
  EXPECT_TRUE(allows(4, 1)) << "a diagonal neighbour of the doorway is fine";
  EXPECT_FALSE(allows(5, 1)) << "a corridor cell touching the room";
  EXPECT_TRUE(allows(6, 1)) << "a corridor cell away from it";
  // The cell refused above passes with the rule off, so that refusal came from the rule and not
  // from the terrain.
  EXPECT_TRUE(placement_free(system, {5, 1}, battle_kit::race_fighter, 1, unit_kind, false)) << "rule off";
  EXPECT_FALSE(allows(0, 0)) << "a wall";
}

TEST_F(StepBoard, UnitsAndFloorObjectsInTheWayOfAPlacement)
{
  auto& system = board({"######", "#0000#", "######"});
  put(system, {1, 1}, 0x100);
  put(system, {2, 1}, 0x100, battle_kit::race_object);
  auto stone = std::make_shared<tobiro::battle::lower_t>();
  stone->id = 99;
  // Floor objects are filed under the number of their cell, so the key has to match the cell asked
  // about below.
  system.registry.lowers().emplace_back(std::int32_t(tobiro::grid_no_of({3, 1})), stone);

  EXPECT_FALSE(placement_free(system, {1, 1}, battle_kit::race_fighter, 1, unit_kind, false));
  EXPECT_FALSE(placement_free(system, {2, 1}, battle_kit::race_fighter, 1, unit_kind, false));
  EXPECT_TRUE(placement_free(system, {2, 1}, battle_kit::race_passer, 1, unit_kind, false))
      << "a unit that passes passable units may be put on one";
  EXPECT_TRUE(placement_free(system, {3, 1}, battle_kit::race_fighter, 1, unit_kind, false))
      << "floor objects do not stop a unit";
  EXPECT_FALSE(placement_free(system, {3, 1}, battle_kit::trap_counted, 1, trap_kind, false));
  // Answers false for the stone, which then no longer counts as being in the way. It is handed
  // over by address and has to live through the call.
  const lower_predicate_t other_id = [](const tobiro::battle::object_t& o) { return o.id != 99; };
  EXPECT_TRUE(placement_free(system, {3, 1}, battle_kit::trap_counted, 1, trap_kind, false, &other_id));
  EXPECT_TRUE(placement_free(system, {1, 1}, battle_kit::trap_counted, 1, trap_kind, false))
      << "a floor object may lie under a solid unit";
  EXPECT_FALSE(placement_free(system, {2, 1}, battle_kit::trap_counted, 1, trap_kind, false))
      << "but not under a passable one";
  // Size 2 from (3, 1) covers rows 1 and 2, and row 2 is all wall.
  EXPECT_FALSE(placement_free(system, {3, 1}, battle_kit::race_double, 2, unit_kind, false))
      << "a two-cell unit reaches the wall below";
  EXPECT_FALSE(placement_free(system, {3, 1}, battle_kit::trap_counted, 0, trap_kind, false))
      << "a record without a size still takes its cell";
  EXPECT_FALSE(placement_free(system, {0, 0}, battle_kit::race_fighter, 0, unit_kind, false));

  // The free cell of a unit comes from the turn code's spiral, opened north.
  auto unit = put(system, {4, 1}, 0x100);
  // Emptied so that the comparison below sees only the line written by this search.
  log->lines.clear();
  const free_cell_t cell = find_free_cell_for_unit({4, 1}, *unit);
  EXPECT_TRUE(cell.found);
  EXPECT_EQ(cell.x, 5) << "the recording turn code answers the cell right of the anchor";
  EXPECT_EQ(log->lines, (std::vector<std::string>{"free cell near 4,1 turned 0"}));
  // Frees (4, 1) again; the last check expects that cell to be open.
  system.registry.units().erase(unit->id);

  // The system's searches take the same rule through the installed test.
  const auto test = tobiro::battle::placement_test(system);
  // The solid unit put on (1, 1) at the start is still there and blocks the fighter here as well.
  EXPECT_FALSE(test(*tobiro::data::find_unitinf(battle_kit::race_fighter), {1, 1}));
  EXPECT_TRUE(test(*tobiro::data::find_unitinf(battle_kit::race_fighter), {4, 1}));
}

}  // namespace
