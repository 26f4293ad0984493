/*
 * Checks the geometry and list filters used to choose targets: distances, point and unit
 * orderings, the kind recorder, and the steps that narrow lists of cells, groups and units.
 * Rectangles exclude their right and bottom edges, and y grows downwards. INT_MIN marks a
 * coordinate that is not set, and many cases make sure such a point is not chosen, overflowed on
 * or sorted ahead of real ones. The filters edit their argument in place, so tests that share
 * input start again from a copy. The unit tests open a battle to get real one-cell and nine-cell
 * units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/kit/battle_fixture.h"
#include "battle/turn/ai/target_steps.h"
#include "battle/turn/helpers/distance_functions.h"
#include "battle/turn/helpers/kind_sequence.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;

// The far edges are one past the cell, so cell(2, 7) is {2, 7, 3, 8}.
h_rect_t<int> cell(int x, int y) { return {x, y, x + 1, y + 1}; }

TEST(DistanceFunctions, ManhattanDistancesMeasureToCornerCells)
{
  struct row_t {
    const char* name;
    h_rect_t<int> a, b;
    int distance;
  } rows[] = {
      {"two cells", cell(2, 7), cell(-1, 5), 5},
      {"two columns left of a one-cell area", cell(0, 0), cell(2, 0), 2},
      {"the middle of a 3x3 area is a step from each corner", cell(1, 1), {0, 0, 3, 3}, 2},
      {"a corner cell of the area", cell(2, 2), {0, 0, 3, 3}, 0},
      {"the one-cell area second", {0, 0, 3, 3}, cell(5, 1), 4},
      {"two larger areas by their nearest corner pair", {0, 0, 2, 2}, {4, 3, 6, 5}, 5},
  };
  // Only corner cells are measured. From {0, 0, 3, 3} to cell (5, 1) the nearest corner is (2, 0),
  // giving 3 + 1 = 4, although the edge cell (2, 1) is just 3 away.
  for (const row_t& r : rows) EXPECT_EQ(rect_manhattan_distance(r.a, r.b), r.distance) << r.name;
  EXPECT_EQ(point_to_rect_manhattan(1, 1, {0, 0, 3, 3}), 2);
}

TEST(DistanceFunctions, PeriodicDifferenceIsTheSignedShortestStep)
{
  struct row_t {
    float a, b, period, difference;
  } rows[] = {
      {350, 10, 360, -20}, {10, 350, 360, 20}, {180, 0, 360, -180}, {0, 180, 360, -180}, {-90, 720, 360, -90},
  };
  // The result lies from -180 up to but not including 180, so half a turn gives -180 in both
  // directions. For 350 and 10 the plain difference of 340 becomes -20.
  for (const row_t& r : rows)
    EXPECT_FLOAT_EQ(periodic_difference(r.a, r.b, r.period), r.difference) << r.a << " " << r.b;
}

TEST(DistanceFunctions, FarthestPointKeepsTheFirstOfEqualsAndNeverAnUnsetOne)
{
  const point_list_t ring{{1, 0}, {0, 1}, {-1, 0}};
  EXPECT_EQ(farthest_point(ring.begin(), ring.end(), {0, 0}), ring.begin());
  const point_list_t mixed{{1, 0}, {INT_MIN, 0}, {3, 0}, {0, -3}};
  // {3, 0} and {0, -3} are equally far, and the earlier one stays. The unset point is skipped,
  // although its raw coordinate is the largest in size.
  EXPECT_EQ(farthest_point(mixed.begin(), mixed.end(), {0, 0}), mixed.begin() + 2);
  const point_list_t unset_first{{INT_MIN, 0}, {9, 9}};
  EXPECT_EQ(farthest_point(unset_first.begin(), unset_first.end(), {0, 0}), unset_first.begin())
      << "an unset best is never replaced";
  const point_list_t none;
  EXPECT_EQ(farthest_point(none.begin(), none.end(), {0, 0}), none.begin());
}

TEST(DistanceFunctions, PointOrdersAndSearches)
{
  EXPECT_TRUE(distance_less({1, 1}, {0, 2}, {0.5f, 0.5f}));
  EXPECT_FALSE(distance_less({0, 2}, {1, 1}, {0.5f, 0.5f}));
  EXPECT_TRUE(grid_point_less({5, 0}, {0, 1})) << "rows first, whatever the distance";
  // Sorted by y and then by x, the order that the search relies on. {9, 2} is not in the list, so
  // the search gives the first point after it, {0, 4}.
  const point_list_t sorted{{0, 0}, {3, 0}, {1, 2}, {2, 2}, {0, 4}};
  EXPECT_EQ(lower_bound_pair_by_second(sorted.begin(), sorted.end(), {2, 2}), sorted.begin() + 3);
  EXPECT_EQ(lower_bound_pair_by_second(sorted.begin(), sorted.end(), {9, 2}), sorted.begin() + 4);
  EXPECT_EQ(lower_bound_pair_by_second(sorted.begin(), sorted.end(), {0, 9}), sorted.end());
}

TEST(KindSequence, RecordsRunsAndNumbersAndRestartsNumbersWithTheGeneration)
{
  kind_sequence_t recorder;
  recorder.record(3, 0);
  recorder.record(3, 0);
  EXPECT_EQ(recorder.record(5, 0), 5);
  EXPECT_EQ(recorder.last_kind, 5);
  EXPECT_EQ(recorder.run, 1);
  EXPECT_EQ(recorder.count, 3);
  // Each kind maps to the overall count at its latest record: kind 3 was last seen second and kind
  // 5 third.
  EXPECT_EQ(recorder.numbers, (std::map<std::uint8_t, std::int32_t>{{3, 2}, {5, 3}}));

  // A new generation clears the numbers of earlier kinds, but neither the run nor the count: the
  // run of 5 goes from 1 to 2, and the count from 3 to 4.
  recorder.record(5, 7);
  EXPECT_EQ(recorder.generation, 7);
  EXPECT_EQ(recorder.run, 2);
  EXPECT_EQ(recorder.numbers, (std::map<std::uint8_t, std::int32_t>{{5, 4}})) << "the count runs on";
}

TEST(TargetSteps, DirectionsRunClockwiseFromTheTop)
{
  // The cells surround {5, 4}. The centre itself and the point with an unset x are in the list
  // too, and must be kept for none of the directions tried.
  const point_list_t around{{5, 3}, {6, 4}, {5, 5}, {4, 4}, {6, 3}, {5, 4}, {INT_MIN, 4}};
  const struct {
    int direction;
    point_list_t kept;
  } rows[] = {
      {0, {{5, 3}}}, {1, {{6, 3}}}, {2, {{6, 4}}}, {4, {{5, 5}}}, {6, {{4, 4}}}, {-1, {}},
  };
  for (const auto& r : rows) {
    point_list_t cells = around;
    keep_cells_in_direction(cells, {5.0f, 4.0f}, r.direction);
    EXPECT_EQ(cells, r.kept) << r.direction;
  }
}

TEST(TargetSteps, RectangleAndNeighbourTests)
{
  point_list_t points{{0, 0}, {2, 1}, {3, 1}, {2, 3}, {1, 2}};
  keep_points_in_rect(points, {1, 1, 3, 3});
  // {3, 1} and {2, 3} lie on the exclusive edges and are dropped.
  EXPECT_EQ(points, (point_list_t{{2, 1}, {1, 2}}));

  EXPECT_TRUE(adjacent_or_inside({2, 2, 4, 4}, {1, 1}));
  // {4, 4} touches the area only diagonally, at its last cell {3, 3}, and still counts as
  // adjacent.
  EXPECT_TRUE(adjacent_or_inside({2, 2, 4, 4}, {4, 4}));
  EXPECT_FALSE(adjacent_or_inside({2, 2, 4, 4}, {5, 3}));
  EXPECT_TRUE(chebyshev_one({0, 0}, {-1, 1}));
  EXPECT_FALSE(chebyshev_one({0, 0}, {2, 0}));
  // In 32 bits the difference of INT_MIN and INT_MAX would typically wrap to 1 and pass for a
  // neighbour.
  EXPECT_FALSE(chebyshev_one({INT_MIN, 0}, {INT_MAX, 0})) << "no overflow on unset coordinates";
}

TEST(TargetSteps, GroupFilters)
{
  // An entry holds an id, a count and its cells. The helper below folds the first two into one
  // number, so the third group, 1 with -1, shows as 9.
  const target_groups_t groups{{1, 2, {{0, 0}}}, {2, 0, {{0, 0}, {1, 0}}}, {1, -1, {}}, {3, 1, {{0, 0}, {1, 0}}}};
  const auto ids = [](const target_groups_t& g) {
    std::vector<std::int32_t> out;
    for (const auto& e : g) out.push_back(e.id * 10 + e.count);
    return out;
  };
  target_groups_t g = groups;
  keep_groups_of(g, 1);
  EXPECT_EQ(ids(g), (std::vector<std::int32_t>{12, 9}));
  g = groups;
  drop_spent_groups(g);
  // Counts of 0 and below are both spent, whatever cells the group still has.
  EXPECT_EQ(ids(g), (std::vector<std::int32_t>{12, 31}));
  g = groups;
  drop_empty_groups(g);
  EXPECT_EQ(ids(g), (std::vector<std::int32_t>{12, 20, 31}));
  g = groups;
  drop_groups_smaller_than(g, 2);
  // The size is the number of cells and not the count: group 2 stays with a count of 0.
  EXPECT_EQ(ids(g), (std::vector<std::int32_t>{20, 31}));
  const target_groups_t empty_first{{4, 1, {}}, {5, 1, {{0, 0}}}};
  EXPECT_EQ(first_group_with_cells(empty_first), &empty_first[1]);

  std::vector<id_link_t> entries{{4, {}}, {7, {}}, {9, {}}, {2, {}}};
  // 8 matches no entry and has no effect; the entries left keep their order.
  drop_listed_ids(entries, {2, 7, 8});
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].first, 4);
  EXPECT_EQ(entries[1].first, 9);
}

using UnitOrders = battle_kit::BattleFixture;

TEST_F(UnitOrders, NearerFirstSortsUnplacedUnitsLast)
{
  auto& system = open_battle(battle_kit::floor_fixed);
  auto far = add_unit(system, 0, battle_kit::race_enemy, {8, 1});
  auto unplaced = add_unit(system, 0, battle_kit::race_enemy, {INT_MIN, INT_MIN});
  auto near = add_unit(system, 0, battle_kit::race_enemy, {2, 1});
  auto other_unplaced = add_unit(system, 0, battle_kit::race_enemy, {INT_MIN, INT_MIN});
  std::vector<std::shared_ptr<tobiro::battle::unit_t>> units{unplaced, far, other_unplaced, near};
  std::sort(units.begin(), units.end(), [](const auto& a, const auto& b) { return nearer_first(a, b, {1.0f, 1.0f}); });
  EXPECT_EQ(units[0], near);
  EXPECT_EQ(units[1], far);
  // The two unplaced units compare equal and std::sort is not stable, so either may come first.
  EXPECT_TRUE(units[2] == unplaced || units[2] == other_unplaced);
  // Two equal units must compare false in both directions, or std::sort would have undefined
  // behaviour.
  EXPECT_FALSE(nearer_first(unplaced, other_unplaced, {1.0f, 1.0f}));
  EXPECT_TRUE(nearer_first(far, unplaced, {1.0f, 1.0f}));
}

TEST_F(UnitOrders, UnitListSteps)
{
  auto& system = open_battle(battle_kit::floor_fixed);
  auto above = add_unit(system, 0, battle_kit::race_enemy, {4, 1});
  auto right = add_unit(system, 0, battle_kit::race_enemy, {7, 4});
  auto big_right = add_unit(system, 0, battle_kit::race_big, {6, 3});
  ai_units_t units{above, nullptr, right, big_right};
  // The big unit covers {6, 3} to {8, 5}, so its centre {7, 4} is level with the origin while its
  // own cell is a row higher. The null entry is dropped.
  keep_units_in_direction(units, {4.0f, 4.0f}, 2);
  EXPECT_EQ(units, (ai_units_t{right, big_right})) << "a big unit counts from its centre";
  auto unplaced = add_unit(system, 0, battle_kit::race_enemy, {INT_MIN, INT_MIN});
  units = {unplaced, above};
  keep_units_in_direction(units, {4.0f, 4.0f}, 0);
  EXPECT_EQ(units, ai_units_t{above}) << "an unplaced unit lies in no direction";

  units = {nullptr, above, right};
  // Null entries are skipped, as is the unit given, so the search ends at the third entry.
  EXPECT_EQ(*find_other_unit(units, *above), right);
  EXPECT_EQ(*find_same_unit(units, *right), right);
  EXPECT_EQ(find_same_unit(units, *big_right), nullptr);
  keep_same_unit(units, *above);
  EXPECT_EQ(units, ai_units_t{above});

  units = {above, big_right, right};
  cell_set_t cells = make_cell_set();
  // Units in the second argument stay; the others are removed and the cells they cover are added
  // to the set.
  drop_units_marking_cells(units, {right.get()}, cells);
  EXPECT_EQ(units, ai_units_t{right});
  EXPECT_EQ(cells.size(), 10u) << "the one cell and all nine of the big unit";
  EXPECT_TRUE(cells.contains({8, 5}));
  EXPECT_FALSE(cells.contains({9, 5}));

  const std::vector<h_rect_t<int>> rects{{0, 0, 4, 4}, {5, 5, 9, 9}, {6, 0, 9, 9}};
  // The big unit covers {6, 3, 9, 6}, which overlaps both the second and the third rectangle, and
  // the earlier one is returned.
  EXPECT_EQ(first_rect_overlapping(rects, *big_right), &rects[1]);
}

}  // namespace
