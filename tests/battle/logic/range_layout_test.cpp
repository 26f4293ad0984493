/*
 * Draws small floors from text and checks which cells range_layout keeps from a list of offsets,
 * given the option bits of the range entry, the rectangle of the unit and the cell it may hold.
 * Offsets are relative to the unit, results are cells of the floor, and they are compared in
 * order, so a changed order fails like a wrong cell. The last test covers the mapping of a vector
 * to one of eight directions.
 */
#include <climits>
#include <string>
#include <vector>

#include "battle/logic/grid_queries.h"
#include "battle/logic/range_fixture.h"
#include "battle/logic/range_layout.h"
#include "dungeon/drawn_tiles.h"
#include "dungeon/stratum.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::as_points;
using range_kit::points;

// '#' wall, a digit a tile of that room + 1, a blank an open corridor cell.
std::unique_ptr<tobiro::stratum::implement_t> drawn_floor(const std::vector<std::string>& rows)
{
  // The floor is moved out at the end because the holder dies with this function. The build is
  // checked with EXPECT_TRUE since a fatal assertion cannot be used in a function that returns a
  // value.
  tobiro::stratum::stratum_holder holder;
  EXPECT_TRUE(tobiro::stratum::build_with(holder, {}, [&](ROGUE::CRogueMap& m) { draw_tiles(m, rows); }));
  return std::move(holder.floor);
}

rangeinf_t entry_with(std::uint32_t option)
{
  rangeinf_t e;
  e.option = option;
  return e;
}

offset_list_t offsets(const points& list)
{
  offset_list_t out;
  for (const auto& [x, y] : list) out.push_back({x, y});
  return out;
}

// The right and bottom edges are exclusive: a unit on (1, 1) has the rectangle 1, 1, 2, 2. It
// holds nothing.
layout_unit_t one_cell_at(int x, int y) { return {{x, y, x + 1, y + 1}, false, std::nullopt}; }

TEST(RangeLayoutTest, WithoutTerrainBitsOnlyTheTranslationApplies)
{
  const auto floor = drawn_floor({"#####", "#   #", "#####"});
  // An offset with INT_MIN in either coordinate drops out, and so does INT_MAX, whose sum with the
  // unit's 1 does not fit. INT_MIN + 1 is an ordinary number: 1 + -2147483647 gives the
  // -2147483646 expected below.
  const offset_list_t list =
      offsets({{-1, 0}, {3, 3}, {1, 0}, {INT_MIN, 0}, {0, INT_MIN}, {INT_MAX, 0}, {0, INT_MIN + 1}});
  // The wall (0, 1) and the cell (4, 4), which is off this floor, both stay, as no bit asks for
  // the terrain.
  const points walls_kept{{0, 1}, {4, 4}, {2, 1}, {1, -2147483646}};
  EXPECT_EQ(as_points(range_layout(list, nullptr, *floor, one_cell_at(1, 1))), walls_kept);
  // These two bits do nothing without the bit for open cells, so the same list is expected.
  const rangeinf_t rooms_only = entry_with(range_one_room | range_connected);
  EXPECT_EQ(as_points(range_layout(list, &rooms_only, *floor, one_cell_at(1, 1))), walls_kept);
  // The held unit's cell joins at its sorted place, once.
  layout_unit_t holding = one_cell_at(1, 1);
  holding.hold = true;
  holding.held_cell = cell_t{2, 0};
  // With a hold the cells come out by row, then by column, although (3, 3) was given first.
  EXPECT_EQ(as_points(range_layout(offsets({{3, 3}, {-1, 0}, {1, 0}}), nullptr, *floor, holding)),
            (points{{2, 0}, {0, 1}, {2, 1}, {4, 4}}));
  // The held cell is also what offset (1, 0) leads to from (1, 1), and it must appear a single
  // time.
  holding.held_cell = cell_t{2, 1};
  EXPECT_EQ(as_points(range_layout(offsets({{3, 3}, {1, 0}}), nullptr, *floor, holding)), (points{{2, 1}, {4, 4}}));
}

TEST(RangeLayoutTest, TerrainRules)
{
  const std::vector<std::string> room_row{"##########", "#000 111 #", "#000#111##", "##########"};
  const std::vector<std::string> broken_corridor{"#######", "#  #  #", "#######"};
  const std::vector<std::string> corridor{"#######", "#     #", "#######"};
  struct layout_case {
    const char* what;
    std::vector<std::string> rows;
    std::uint32_t option;
    layout_unit_t unit;
    points offsets;
    points cells;
  };
  // In the broken corridor the wall at (3, 1) is itself kept and only the cells behind it drop
  // out. In the bit 8 case without a hold, (4, 1) and (5, 1) are open but nothing joins them to
  // the unit, since (3, 1) is not in the list. The 2x2 unit covers the corridor cell (4, 1) and
  // the room cells (5, 1) and (5, 2): the room decides, so (4, 1) drops out although the unit
  // stands on it, and so does (3, 1) in the other room.
  const layout_case cases[] = {
      {"bit 9 drops walls and cells off the floor, keeping the order",
       room_row,
       range_open_only,
       one_cell_at(2, 1),
       {{2, 0}, {-3, 0}, {0, -1}, {-1, 1}, {-5, 0}, {1, 0}},
       {{4, 1}, {1, 2}, {3, 1}}},
      {"bit 11 stops the line behind the first closed neighbour",
       broken_corridor,
       range_line_of_fire,
       one_cell_at(1, 1),
       {{4, 0}, {3, 0}, {2, 0}, {1, 0}},
       {{2, 1}, {3, 1}}},
      {"bit 11 with the line open",
       corridor,
       range_line_of_fire,
       one_cell_at(1, 1),
       {{4, 0}, {3, 0}, {2, 0}, {1, 0}},
       {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {"bit 15 keeps the walls touching the unit",
       corridor,
       range_open_only | range_touching_walls,
       one_cell_at(1, 1),
       {{-1, -1}, {1, 0}, {-1, 0}, {4, 1}, {2, 1}},
       {{0, 1}, {2, 1}, {0, 0}}},
      {"bit 10 keeps the unit's room",
       room_row,
       range_open_only | range_one_room,
       one_cell_at(2, 1),
       {{-1, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {-1, 1}},
       {{1, 1}, {3, 1}, {1, 2}}},
      {"bit 10 in a corridor keeps the cells joined to the unit",
       broken_corridor,
       range_open_only | range_one_room,
       one_cell_at(1, 1),
       {{4, 0}, {3, 0}, {1, 0}},
       {{2, 1}}},
      {"bit 8 keeps the cells joined through listed cells",
       corridor,
       range_open_only | range_connected,
       one_cell_at(1, 1),
       {{4, 0}, {3, 0}, {1, 0}},
       {{2, 1}}},
      {"bit 8 with a hold keeps the unit's own cell when it comes first",
       corridor,
       range_open_only | range_connected,
       {{1, 1, 2, 2}, true, cell_t{4, 1}},
       {{0, 0}},
       {{1, 1}}},
      {"bit 8 with a hold drops an unjoined first cell outside the unit",
       corridor,
       range_open_only | range_connected,
       {{1, 1, 2, 2}, true, cell_t{4, 1}},
       {},
       {}},
      {"bit 10 on a 2x2 unit standing over a corridor and a room",
       room_row,
       range_open_only | range_one_room,
       {{4, 1, 6, 3}, false, std::nullopt},
       {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 1}},
       {{5, 1}, {6, 1}, {6, 2}}},
  };
  for (const layout_case& c : cases) {
    const auto floor = drawn_floor(c.rows);
    offset_list_t list;
    for (const auto& [x, y] : c.offsets) list.push_back({x, y});
    const rangeinf_t entry = entry_with(c.option);
    EXPECT_EQ(as_points(range_layout(list, &entry, *floor, c.unit)), c.cells) << c.what;
  }
}

TEST(GridQueriesTest, DirFromVector)
{
  struct dir_case {
    float x, y;
    int dir;
  };
  // Directions count clockwise from 0 for up, with y growing downwards, so (1, 0) is 2 and (0, 2)
  // is 4. The length does not matter, and a zero vector has no direction and gives -1. The last
  // case lies a hair to the left of straight up and must still give 0, neither 7 nor a value past
  // the end.
  for (const dir_case& c : {dir_case{0, 0, -1},
                            {0, -1, 0},
                            {1, -1, 1},
                            {1, 0, 2},
                            {5, 5, 3},
                            {0, 2, 4},
                            {-1, 1, 5},
                            {-3, 0, 6},
                            {-1, -1, 7},
                            {-0.0001f, -1, 0}}) {
    EXPECT_EQ(dir_from_vector(c.x, c.y), c.dir) << c.x << "," << c.y;
  }
}

}  // namespace
