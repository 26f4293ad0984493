// The floor cell under the pointer, read through a fixed top-down view in
// which every value of the pick is exact, so the golden cells and the
// rounding of halves are checked without tolerance.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "battle/controller/cursor.h"
#include "battle/controller/floor_pick.h"
#include "battle/controller/main.h"
#include "dungeon/grid.h"

using namespace tobiro;
using namespace tobiro::battle;

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// World x to clip x and world z to clip y at 1/64, world y to depth at
// 1/128 around 0.5: the floor under screen pixel (sx, sy) is
// x = (sx / 640 - 1) * 64, z = (1 - sy / 360) * 64, and on the 20 x 20
// floor grid x = x / 5 + 10, grid y = 9 - z / 5.
class FloorPick : public ::testing::Test {
 protected:
  // Elements are (row, column) for row vectors, so row 3 holds the offsets and height 0 lands at
  // depth 0.5. The floor size is shared by the whole process; the old one is saved here and put
  // back in TearDown().
  void SetUp() override
  {
    saved_width_ = stratum::current_floor_width();
    saved_height_ = stratum::current_floor_height();
    stratum::set_current_floor_size(20, 20);
    view_(0, 0) = 1.0f / 64.0f;
    view_(2, 1) = 1.0f / 64.0f;
    view_(1, 2) = 1.0f / 128.0f;
    view_(3, 2) = 0.5f;
    view_(3, 3) = 1.0f;
  }
  void TearDown() override { stratum::set_current_floor_size(saved_width_, saved_height_); }

  // The screen point over a grid point.
  static float_pair screen_of(float grid_x, float grid_y)
  {
    // The inverse of the formula above the class: 640 / 64 = 10 and 360 / 64 = 5.625 pixels per
    // world unit. Grid (2.5, 3.5) gives x = -37.5 and z = 27.5, hence the screen point (265,
    // 205.3125).
    const float x = (grid_x - 10.0f) * 5.0f, z = (9.0f - grid_y) * 5.0f;
    return {640.0f + 10.0f * x, 360.0f - 5.625f * z};
  }

  cursor_t pick_at(float_pair screen, const h_rect_t<int>* player, bool inside = true)
  {
    cursor_t c;
    pick_cursor(c, screen.x, screen.y, inside, viewport_, view_, player);
    return c;
  }

  D3DVIEWPORT9 viewport_{0, 0, 1280, 720, 0.0f, 1.0f};
  D3DXMATRIX view_;
  // Covers the single cell (10, 9), with the far edges one past it. Its centre is measured as 10.0
  // and 9.0, since whole grid values lie on cell centres.
  h_rect_t<int> player_{10, 9, 11, 10};

 private:
  std::uint32_t saved_width_ = 0, saved_height_ = 0;
};

TEST_F(FloorPick, GoldenCellsRoundHalvesToEven)
{
  struct row {
    float_pair screen;
    float grid_x, grid_y;
    int cell_x, cell_y;
  };
  // The second and third rows are the halves: 2.5 goes down to 2 while 3.5 goes up to 4, on either
  // axis. Rounding halves upward would give 3 for 2.5.
  for (const row r : {row{{640.0f, 360.0f}, 10.0f, 9.0f, 10, 9}, row{{265.0f, 205.3125f}, 2.5f, 3.5f, 2, 4},
                      row{{315.0f, 177.1875f}, 3.5f, 2.5f, 4, 2}, row{{690.0f, 388.125f}, 11.0f, 10.0f, 11, 10}}) {
    const cursor_t c = pick_at(r.screen, nullptr);
    EXPECT_EQ(c.grid_x, r.grid_x) << r.screen.x;
    EXPECT_EQ(c.grid_y, r.grid_y) << r.screen.x;
    EXPECT_EQ(c.cell_x, r.cell_x) << r.screen.x;
    EXPECT_EQ(c.cell_y, r.cell_y) << r.screen.x;
    EXPECT_EQ(c.hit_y, 0.0f);
    EXPECT_EQ(c.screen_x, r.screen.x);
  }
}

TEST_F(FloorPick, DirectionFromThePlayerClockwiseFromNorth)
{
  struct row {
    float grid_x, grid_y;
    int direction;
  };
  // Directions count eighths of a turn, with north toward smaller grid y. The last point is 3 east
  // and 4 north, about 37 degrees, which is nearest to 45 and so gives 1. The point at 10.25 is
  // still in the player's own cell but already has a direction.
  for (const row r : {row{10.0f, 8.0f, 0}, row{11.0f, 9.0f, 2}, row{9.0f, 10.0f, 5}, row{10.0f, 11.0f, 4},
                      row{10.25f, 9.0f, 2}, row{13.0f, 5.0f, 1}}) {
    const cursor_t c = pick_at(screen_of(r.grid_x, r.grid_y), &player_);
    EXPECT_EQ(c.direction, r.direction) << r.grid_x << "," << r.grid_y;
    EXPECT_EQ(c.player_center_x, 10.0f);
    EXPECT_EQ(c.offset_x, r.grid_x - 10.0f);
    EXPECT_EQ(c.offset_y, r.grid_y - 9.0f);
  }
  const cursor_t far = pick_at(screen_of(12.5f, 9.0f), &player_);
  EXPECT_EQ(far.offset_cells_x, 2);  // 2.5 rounds to even
}

TEST_F(FloorPick, ThePointerOnThePlayerCellCentreHasNoDirection)
{
  const cursor_t c = pick_at(screen_of(10.0f, 9.0f), &player_);
  // Both offsets are zero, so there is no angle to round; -1 stands for no direction.
  EXPECT_EQ(c.direction, -1);
  EXPECT_TRUE(std::isnan(c.angle));
}

TEST_F(FloorPick, WithoutAPlayerNothingIsMeasuredFromIt)
{
  const cursor_t c = pick_at(screen_of(13.0f, 5.0f), nullptr);
  EXPECT_EQ(c.cell_x, 13);
  EXPECT_EQ(c.offset_x, 0.0f);
  EXPECT_EQ(c.offset_cells_y, 0);
  EXPECT_EQ(c.direction, -1);
  // The centre is NaN while the offsets stay 0, so a zero offset alone does not tell that a player
  // was there.
  EXPECT_TRUE(std::isnan(c.player_center_x));
  EXPECT_TRUE(std::isnan(c.angle));
}

TEST_F(FloorPick, OnScreenCountsTheVirtualScreenOutsideTheWindow)
{
  struct row {
    float x, y;
    bool inside, on_screen;
  };
  // The virtual screen is 1280 x 720 with its far edges left out: 1279 counts, 1280 does not, nor
  // does -0.5. In the last row the inside flag is enough by itself, even at negative coordinates.
  for (const row r : {row{1279.0f, 719.0f, false, true}, row{1280.0f, 10.0f, false, false},
                      row{10.0f, -0.5f, false, false}, row{-5.0f, -5.0f, true, true}}) {
    const cursor_t c = pick_at({r.x, r.y}, nullptr, r.inside);
    EXPECT_EQ(c.inside, r.inside);
    EXPECT_EQ(c.on_screen, r.on_screen) << r.x << "," << r.y;
  }
}

TEST_F(FloorPick, AnUnknownPointerHasNoCell)
{
  const cursor_t c = pick_at({std::nanf(""), std::nanf("")}, &player_);
  // INT_MIN cannot be mistaken for a cell of the floor, as 0 could.
  EXPECT_EQ(c.cell_x, INT_MIN);
  EXPECT_EQ(c.cell_y, INT_MIN);
  EXPECT_TRUE(std::isnan(c.grid_x));
  EXPECT_EQ(c.direction, -1);
}

TEST(DirectionOfAngle, WrapsAndRoundsIntoEightDirections)
{
  struct row {
    float angle;
    int direction;
  };
  // The angle is rounded to eighths and then wrapped: just under a full turn rounds to 8 and
  // becomes 0, minus a quarter turn is -2 and becomes 6. More than one turn is accepted too, and
  // NaN gives -1.
  for (const row r : {row{0.0f, 0}, row{pi / 4.0f, 1}, row{pi, 4}, row{-pi / 2.0f, 6}, row{2.0f * pi - 0.01f, 0},
                      row{4.0f * pi + 0.1f, 0}, row{std::nanf(""), -1}})
    EXPECT_EQ(direction_of_angle(r.angle), r.direction) << r.angle;
}

}  // namespace
