/*
 * Pins the arithmetic that links cell numbers, grid points, directions, yaws and world positions
 * on a 5 by 5 floor. The fixture sets the current floor size before each test, because functions
 * such as grid_no_at take no size and depend on it. Tables pair inputs with expected values, edge
 * cases included. Input without a valid answer is expected back as a marker such as -1, INT_MIN or
 * NaN.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "dungeon/grid.h"

namespace tobiro {
namespace {

using stratum::grid_no;

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override { stratum::set_current_floor_size(5, 5); }
};

TEST_F(GridTest, CellNumbersAndPoints)
{
  struct at_case {
    int x, y, expected;
  };
  // Cells count along a row first: (2, 1) is 2 + 1 * 5 = 7. A coordinate outside 0 to 4 must give
  // -1; plain arithmetic would turn (5, 0) into 5, the first cell of the next row.
  for (const at_case& c : {at_case{0, 0, 0},
                           {4, 4, 24},
                           {2, 1, 7},
                           {-1, 0, -1},
                           {0, -1, -1},
                           {5, 0, -1},
                           {0, 5, -1},
                           {INT_MIN, 0, -1},
                           {0, INT_MIN, -1}}) {
    EXPECT_EQ(static_cast<int>(grid_no_at(c.x, c.y)), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(static_cast<int>(grid_no_of({c.x, c.y})), c.expected);
  }
  struct point_case {
    int n;
    horizontal_t<int> expected;
  };
  for (const point_case& c : {point_case{0, {0, 0}},
                              {7, {2, 1}},
                              {24, {4, 4}},
                              {-1, empty_point},
                              {25, empty_point},
                              {INT_MIN, empty_point}}) {
    EXPECT_EQ(grid_point_of(grid_no{c.n}), c.expected) << c.n;
  }
}

TEST_F(GridTest, RoundingAndFloatPoints)
{
  struct round_case {
    float in;
    int out;
  };
  // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The value 0.49999997f catches
  // rounding by adding 0.5, since that float sum is exactly 1. NaN becomes INT_MIN, and values
  // beyond int clamp to its ends.
  for (const round_case& c : {round_case{2.5f, 2},
                              {3.5f, 4},
                              {-2.5f, -2},
                              {-0.5f, 0},
                              {0.5f, 0},
                              {1.5f, 2},
                              {-1.5f, -2},
                              {2.4f, 2},
                              {0.49999997f, 0},
                              {std::nanf(""), INT_MIN},
                              {1e20f, INT_MAX},
                              {-1e20f, INT_MIN}}) {
    EXPECT_EQ(round_half_even_to_int(c.in), c.out) << c.in;
  }
  EXPECT_EQ(float_to_grid_point({2.5f, -0.5f}), (horizontal_t<int>{2, 0}));
  EXPECT_EQ(float_to_grid_point({std::nanf(""), 1.2f}), (horizontal_t<int>{INT_MIN, 1}));
  // INT_MIN marks a lost coordinate per axis, so the way back to float gives NaN for x and keeps
  // y.
  const float_pair f = grid_point_to_float({INT_MIN, 3});
  EXPECT_TRUE(std::isnan(f.x));
  EXPECT_EQ(f.y, 3.0f);
  EXPECT_EQ(static_cast<int>(grid_no_of_float({2.5f, 0.5f})), 2);
  EXPECT_EQ(grid_no_of_float({std::nanf(""), 0.0f}), stratum::no_cell);
}

TEST_F(GridTest, RectangleCentres)
{
  struct centre_case {
    h_rect_t<int> r;
    float x, y;
  };
  // Right and bottom are exclusive, so the centre is (left + right - 1) / 2: columns 1 to 3 of {1,
  // 2, 4, 3} give (1 + 4 - 1) / 2 = 2.
  for (const centre_case& c :
       {centre_case{{3, 4, 4, 5}, 3.0f, 4.0f}, {{0, 0, 2, 2}, 0.5f, 0.5f}, {{1, 2, 4, 3}, 2.0f, 2.0f}}) {
    const float_pair p = rect_center(c.r);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
  const float_pair e = rect_center(empty_rect);
  EXPECT_TRUE(std::isnan(e.x) && std::isnan(e.y));
  const float_pair same = rect_pair_midpoint({0, 0, 2, 2}, {0, 0, 2, 2});
  EXPECT_EQ(same.x, 0.5f);
  const float_pair mid = rect_pair_midpoint({0, 0, 1, 1}, {4, 2, 5, 3});
  EXPECT_EQ(mid.x, 2.0f);
  EXPECT_EQ(mid.y, 1.0f);
}

TEST_F(GridTest, WorldMapping)
{
  struct world_case {
    float_pair p;
    float x, z;
  };
  // A cell is 5 world units wide and world z runs against grid y. For cell (4, 4), x = 5 * 4 -
  // 12.5 = 7.5 and z = 7.5 - 5 * 4 = -12.5.
  for (const world_case& c : {world_case{{0, 0}, -12.5f, 7.5f}, {{4, 4}, 7.5f, -12.5f}, {{2, 2}, -2.5f, -2.5f}}) {
    const world_point w = point_to_world(c.p);
    EXPECT_EQ(w.x, c.x);
    EXPECT_EQ(w.y, 0.0f);
    EXPECT_EQ(w.z, c.z);
  }
  EXPECT_EQ(world_to_grid_coord(-12.5f, 5, false), 0.0f);
  EXPECT_EQ(world_to_grid_coord(7.5f, 5, true), 0.0f);
  EXPECT_TRUE(std::isnan(world_to_grid_coord(std::nanf(""), 5, true)));
  const world_point half = point_to_world({std::nanf(""), 0});
  EXPECT_TRUE(std::isnan(half.x));
  EXPECT_EQ(half.z, 7.5f);
  EXPECT_EQ(point_to_world_at_height({0, 0}, 3.0f).y, 3.0f);
  EXPECT_EQ(point_to_world_at_height({0, 0}, std::nanf("")).y, 0.0f);
  EXPECT_EQ(grid_no_to_world(grid_no{24}).x, 7.5f);
  EXPECT_TRUE(std::isnan(grid_no_to_world(stratum::no_cell).x));
  EXPECT_EQ(rect_to_world({0, 0, 1, 1}).z, 7.5f);
}

TEST_F(GridTest, Directions)
{
  struct rotate_case {
    int dir, delta, out;
  };
  // Directions wrap modulo 8, also for negative turns: 2 - 10 = -8 gives 0. A start outside 0 to 7
  // stays invalid whatever the turn.
  for (const rotate_case& c : {rotate_case{7, 1, 0}, {0, -1, 7}, {2, -10, 0}, {8, 0, -1}, {-1, 3, -1}, {3, 16, 3}}) {
    EXPECT_EQ(dir_rotate(c.dir, c.delta), c.out) << c.dir << "+" << c.delta;
  }
  EXPECT_EQ(dir_offset(8), (horizontal_t<int>{0, 0}));
  EXPECT_EQ(dir_offset(-1), (horizontal_t<int>{0, 0}));
  EXPECT_EQ(dir_offset(3), (horizontal_t<int>{1, 1}));
  EXPECT_EQ(dir_offset(7), (horizontal_t<int>{-1, -1}));
  EXPECT_FLOAT_EQ(dir_unit_vector(1).x, static_cast<float>(1.0 / std::sqrt(2.0)));
  EXPECT_EQ(dir_unit_vector(9).x, 0.0f);

  constexpr float pi = std::numbers::pi_v<float>;
  struct yaw_case {
    float yaw;
    int dir;
  };
  // Yaw 0 is direction 0 and each quarter of pi adds one, so 3 * pi / 2 gives 6, and -pi / 2 wraps
  // round to the same 6.
  for (const yaw_case& c : {yaw_case{0.0f, 0},
                            {pi / 2, 2},
                            {pi, 4},
                            {3 * pi / 2, 6},
                            {2 * pi, 0},
                            {-pi / 2, 6},
                            {pi / 4, 1},
                            {std::nanf(""), -1}}) {
    EXPECT_EQ(yaw_to_dir(c.yaw), c.dir) << c.yaw;
  }
  EXPECT_EQ(grid_vector_yaw({0, -1}), 0.0f);
  EXPECT_FLOAT_EQ(grid_vector_yaw({1, 0}), pi / 2);
  EXPECT_TRUE(std::isnan(grid_vector_yaw({0, 0})));
  // A purely vertical vector has no heading. NaN keeps it apart from yaw 0, which would read as
  // direction 0.
  EXPECT_TRUE(std::isnan(vector_yaw({0, 5, 0})));
  // Each world axis turns into its own direction.
  struct axis_case {
    world_point v;
    int dir;
  };
  for (const axis_case& c : {axis_case{{0, 0, 1}, 0}, {{1, 0, 0}, 2}, {{0, 0, -1}, 4}, {{-1, 0, 0}, 6}}) {
    EXPECT_EQ(yaw_to_dir(vector_yaw(c.v)), c.dir);
  }
  for (int d = 0; d < 8; ++d) EXPECT_EQ(yaw_to_dir(grid_vector_yaw(dir_offset(d))), d);
}

}  // namespace
}  // namespace tobiro
