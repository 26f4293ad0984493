/*
 * Checks the grid arithmetic used during a turn, the spiral search for a free cell, and the guard
 * that puts a unit's position back. Rectangles are left, top, right, bottom, with right and bottom
 * exclusive. The search tests pass in a probe that answers from a set of free cells and counts its
 * calls. Expected cells are computed with spiral_cell, so the tests pin which spiral index wins,
 * not fixed coordinates.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/logic/spiral.h"
#include "battle/turn/helpers/free_cell_search.h"
#include "battle/turn/helpers/grid_geometry.h"
#include "battle/unit/unit_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;

h_rect_t<int> cell(int x, int y) { return {x, y, x + 1, y + 1}; }

TEST(GridGeometry, DistancesMeasureFromCornerCells)
{
  // A distance is the larger of the x and y gaps between the nearest corner cells. For the two
  // larger areas, corner cells (4, 0) and (6, 3) differ by 2 and 3, which gives 3, although the
  // facing sides are just two columns apart.
  struct row_t {
    const char* name;
    h_rect_t<int> a, b;
    int distance;
  } rows[] = {
      {"beside the middle of a 3x3 area's east side", {0, 0, 3, 3}, cell(3, 1), 1},
      {"two cells east of that middle", {0, 0, 3, 3}, cell(4, 1), 2},
      {"the one-cell area first", cell(4, 1), {0, 0, 3, 3}, 2},
      {"two larger areas by their nearest corner pair", {0, 0, 5, 9}, {6, 3, 9, 6}, 3},
      {"two cells", cell(2, 7), cell(-1, 5), 3},
  };
  for (const row_t& r : rows) EXPECT_EQ(rect_distance(r.a, r.b), r.distance) << r.name;

  EXPECT_EQ(rect_cell_distance(cell(0, 0), {3, -2, 5, 5}), 3);
  // Comparing every pair of corner cells would give 3 here, from (2, 5) to (0, 8), so the expected
  // 4 keeps this measure distinct from rect_distance.
  EXPECT_EQ(rect_cell_distance({0, 0, 5, 9}, {2, 4, 4, 6}), 4) << "to the nearest corner, even from inside";
  EXPECT_EQ(point_distance({1, 1}, {-2, 3}), 3);
}

TEST(GridGeometry, AdjacencyIncludesDiagonalsAndOverlap)
{
  EXPECT_TRUE(rect_adjacent(cell(0, 0), cell(1, 1)));
  EXPECT_FALSE(rect_adjacent(cell(0, 0), cell(2, 0)));
  EXPECT_TRUE(rect_adjacent({0, 0, 2, 2}, {0, 0, 2, 2}));
  // Right edge 3 is exclusive, so column 3 touches the area and row -1 makes the contact diagonal.
  // In the next check row 3 lies empty between the two, which breaks adjacency.
  EXPECT_TRUE(rect_adjacent({0, 0, 3, 3}, cell(3, -1)));
  EXPECT_FALSE(rect_adjacent({0, 0, 3, 3}, cell(0, 4)));
}

TEST(GridGeometry, PointListsAndWrapping)
{
  // Equal points collapse only when they are neighbours, as with std::unique: the last {1, 2}
  // stays because {2, 1} separates it from the first two.
  point_list_t run{{1, 2}, {1, 2}, {2, 1}, {1, 2}};
  run.erase(unique_int_pairs(run.begin(), run.end()), run.end());
  EXPECT_EQ(run, (point_list_t{{1, 2}, {2, 1}, {1, 2}}));

  // The lookups rely on points ordered by y, then by x. The duplicate {3, 1} sits at indices 2 and
  // 3, hence the half-open result 2 to 4.
  const point_list_t sorted{{5, 0}, {1, 1}, {3, 1}, {3, 1}, {0, 2}};
  EXPECT_TRUE(point_list_contains(sorted.begin(), sorted.end(), {1, 1}));
  EXPECT_FALSE(point_list_contains(sorted.begin(), sorted.end(), {1, 0}));
  const auto [first, last] = point_equal_range(sorted.begin(), sorted.end(), {3, 1});
  EXPECT_EQ(first - sorted.begin(), 2);
  EXPECT_EQ(last - sorted.begin(), 4);

  EXPECT_EQ(wrap_into_range(-1, 0, 8), 7);
  EXPECT_EQ(wrap_into_range(8, 0, 8), 0);
  // The upper bound is exclusive, so the period is 6 - 2 = 4; adding five periods to -17 gives 3.
  EXPECT_EQ(wrap_into_range(-17, 2, 6), 3);
  EXPECT_EQ(wrap_into_range(INT32_MIN, 0, 8), 0) << "no overflow at the ends of the range";
}

struct free_cells_t {
  std::set<std::pair<int, int>> free;
  // Mutable because the call operator is const. The tests pass the probe through std::cref so that
  // the count lands in this object and not in a copy.
  mutable int asked = 0;
  bool operator()(horizontal_t<int> c) const
  {
    ++asked;
    return free.count({c.x, c.y}) != 0;
  }
  void add(horizontal_t<int> c) { free.insert({c.x, c.y}); }
};

horizontal_t<int> at(const free_cell_result& r) { return {r.x, r.y}; }

TEST(FreeCellSearch, SpiralOrderAndFailure)
{
  const horizontal_t<int> start{10, 10};
  free_cells_t cells;
  cells.add(battle::logic::spiral_cell(start, 30, 2));
  cells.add(battle::logic::spiral_cell(start, 40, 2));
  const free_cell_result r = find_free_cell(start, 2, std::cref(cells));
  EXPECT_TRUE(r.found);
  EXPECT_EQ(at(r), battle::logic::spiral_cell(start, 30, 2));

  free_cells_t none;
  const free_cell_result missing = find_free_cell(start, 2, std::cref(none));
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(at(missing), start);
  // A failed search must have probed the whole spiral, and it answers with the start cell instead
  // of an unset point.
  EXPECT_EQ(none.asked, spiral_length);

  free_cells_t everywhere_but_off_floor;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) everywhere_but_off_floor.add({x, y});
  const free_cell_result unset = find_free_cell(start, 9, std::cref(everywhere_but_off_floor));
  EXPECT_FALSE(unset.found) << "a direction above 8 leaves every candidate off the floor";
  EXPECT_EQ(at(unset), start);
}

TEST(FreeCellSearch, PreferredPointPicksTheNearestOfTheFirstRing)
{
  const horizontal_t<int> start{10, 10};
  // The orthogonal neighbours of the start are all at squared distance 1.
  std::vector<int> orthogonal;
  for (int i = 1; i < spiral_first_ring_end; ++i) {
    const horizontal_t<int> c = battle::logic::spiral_cell(start, i, 0);
    if (c.x == start.x || c.y == start.y) orthogonal.push_back(i);
  }
  ASSERT_EQ(orthogonal.size(), 4u);
  free_cells_t tie;
  // The later index is added first to show that insertion order plays no part. With the start as
  // the preferred point both cells tie at squared distance 1.
  tie.add(battle::logic::spiral_cell(start, orthogonal[3], 0));
  tie.add(battle::logic::spiral_cell(start, orthogonal[1], 0));
  const free_cell_result r = find_free_cell_near(start, 0, std::cref(tie), 0, start);
  EXPECT_EQ(at(r), battle::logic::spiral_cell(start, orthogonal[1], 0)) << "ties go to the lower index";

  free_cells_t nearer;
  nearer.add(battle::logic::spiral_cell(start, 2, 0));
  nearer.add(battle::logic::spiral_cell(start, 7, 0));
  // Index 7 is at distance zero from the preferred point, so it beats index 2 although the spiral
  // reaches index 2 earlier.
  const horizontal_t<int> preferred = battle::logic::spiral_cell(start, 7, 0);
  EXPECT_EQ(at(find_free_cell_near(start, 0, std::cref(nearer), 0, preferred)), preferred);
  EXPECT_EQ(at(find_free_cell_near(start, 0, std::cref(nearer), 0, std::nullopt)),
            battle::logic::spiral_cell(start, 2, 0))
      << "without a preferred point the first free candidate";
}

TEST(FreeCellSearch, WithoutAFreeFirstRingCellTheSearchContinuesAtIndexNine)
{
  const horizontal_t<int> start{10, 10};
  free_cells_t cells;
  cells.add(start);  // index 0, below the first index
  cells.add(battle::logic::spiral_cell(start, 12, 0));
  // The ring from index 3 on holds no free cell, so the search goes on past it and finds index 12;
  // the preferred point has no candidate to choose between.
  const free_cell_result r = find_free_cell_near(start, 0, std::cref(cells), 3, horizontal_t<int>{0, 0});
  EXPECT_TRUE(r.found);
  EXPECT_EQ(at(r), battle::logic::spiral_cell(start, 12, 0));

  const free_cell_result plain = find_free_cell_near(start, 0, std::cref(cells), 12, std::nullopt);
  EXPECT_EQ(at(plain), battle::logic::spiral_cell(start, 12, 0)) << "a first index past the ring is kept";
}

TEST(PositionRestoreGuard, PutsALiveUnitBackAndLeavesAGoneOneAlone)
{
  info::unitinf_t record{};
  record.class_code = 2;
  std::int32_t serial = 1;
  const battle::floor_seed_t seeds{1, 2, 3, 4};
  auto unit = std::make_shared<battle_kit::test_unit_t>(
      battle::unit::make_unit_init(nullptr, serial, seeds, record, {3, 4}, 2, 0x100));
  {
    const position_restore_ptr guard = guard_position(unit);
    unit->set_position({9, 1});
    unit->dir = 6;
  }
  // The area spans two cells each way, so the check covers the full footprint, not just the corner
  // given to set_position.
  EXPECT_EQ(unit->area(), (h_rect_t<int>{3, 4, 5, 6}));
  EXPECT_EQ(unit->dir, 6) << "only the place comes back";

  // The unit is released before its guard. Releasing the guard must then do nothing, and the test
  // passes by getting through without a crash.
  position_restore_ptr guard = guard_position(unit);
  unit.reset();
  guard.reset();
}

}  // namespace
