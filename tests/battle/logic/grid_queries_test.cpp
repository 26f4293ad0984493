/*
 * Asks grid queries about small drawn boards, where '#' is wall, '0' a tile of room 0 and a space
 * a corridor. The first test reads single cells, also off the grid and without a floor; the second
 * measures nearness by margin and by shared room.
 */
#include "battle/logic/grid_queries.h"
#include "battle/logic/board_fixture.h"
#include "battle/logic/unit_view.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::BoardTest;

TEST_F(BoardTest, WallsCorridorsAndRoomsOfCells)
{
  auto& system = board({"#####", "#0  #", "#####"});
  const tobiro::stratum::implement_t* floor = system.floor();
  EXPECT_TRUE(is_wall_cell(floor, {0, 0}));
  EXPECT_TRUE(is_wall_cell(floor, {-1, 1})) << "off the grid reads a wall";
  EXPECT_TRUE(is_wall_cell(nullptr, {1, 1})) << "no floor reads walls";
  EXPECT_FALSE(is_corridor_cell(floor, {-1, 1}));
  EXPECT_FALSE(is_corridor_cell(floor, {1, 1})) << "a room tile";
  EXPECT_TRUE(is_corridor_cell(floor, {2, 1}));
  EXPECT_FALSE(is_wall_cell(floor, {2, 1}));
}

TEST_F(BoardTest, NearnessOfUnitsAndObjects)
{
  auto& system = board({"#######", "#00000#", "#00000#", "#  0  #", "#######"});
  auto actor = put(system, {1, 1}, 0x01);
  auto two_away = put(system, {3, 1}, 0x100);
  auto big = put(system, {3, 2}, 0x100, battle_kit::race_double);
  EXPECT_TRUE(object_near_unit(*actor, *actor, -2)) << "a negative margin is 0, not a shrunk area";
  // Columns 1 and 3 are two apart: margin 1 reaches column 2, margin 2 reaches column 3.
  EXPECT_FALSE(object_near_unit(*actor, *two_away, 1));
  EXPECT_TRUE(object_near_unit(*actor, *two_away, 2));
  tobiro::battle::lower_t stone;
  stone.cell = {2, 2};
  EXPECT_FALSE(object_near_unit(*actor, stone, 0));
  // A diagonal neighbour counts as one cell away, not two.
  EXPECT_TRUE(object_near_unit(*actor, stone, 1));
  EXPECT_TRUE(unit_near_linked(*actor, *big, 2, false)) << "a two-cell area reaches within the margin";
  EXPECT_FALSE(unit_near_linked(*actor, *big, 1, false));
  // Room 0 holds every cell of rows 1-2; the corridor row has none.
  EXPECT_TRUE(unit_near(*actor, *big, 0, {0, false}));
  EXPECT_FALSE(unit_near(*actor, *big, 0, {0, true})) << "the no-room flag asks the margin alone";
  EXPECT_FALSE(unit_near(*actor, *big, 1, {0, false}));
  // Room -1 matches no room, so the margin decides: 1 falls short of the big unit and 2 reaches
  // it.
  EXPECT_FALSE(unit_near(*actor, *big, -1, {1, false}));
  EXPECT_TRUE(unit_near(*actor, *big, -1, {2, false}));
}

}  // namespace
