/*
 * Pins down the order in which spiral_offset walks square rings around a centre, beginning with
 * the direction given, and how spiral_cell adds that offset to a cell. Ring r has 8r cells, so
 * ring 1 is n 1 to 8, ring 2 is 9 to 24 and ring 3 starts at 25. y grows southward.
 */
#include "battle/logic/spiral.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>

namespace {

using tobiro::battle::logic::spiral_cell;
using tobiro::battle::logic::spiral_offset;

TEST(Spiral, OffsetsOfTheRingsAndTheTurnedOrders)
{
  struct case_t {
    int n;
    int dir;
    int x;
    int y;
  };
  const case_t cases[] = {
      {0, 3, 0, 0},  {9, 4, 0, 2},  {15, 4, -2, -2}, {24, 4, 1, 2}, {25, 4, 0, 3},
      {9, 5, -2, 2}, {1, 0, 0, -1}, {1, 4, 0, 1},    {8, 1, 0, 1},  {1, 2, 1, 0},
  };
  for (const case_t& c : cases) {
    const auto p = spiral_offset(c.n, c.dir);
    EXPECT_EQ(std::make_pair(p.x, p.y), std::make_pair(c.x, c.y)) << "n " << c.n << ", direction " << c.dir;
  }
}

TEST(Spiral, DirectionEightIsNorthAndBeyondItNothing)
{
  for (int n = 0; n < 200; ++n) EXPECT_EQ(spiral_offset(n, 8), spiral_offset(n, 0)) << n;
  EXPECT_EQ(spiral_offset(3, 9).x, INT_MIN);
  EXPECT_EQ(spiral_offset(3, -1).y, INT_MIN);
  // Adding 5 to INT_MIN would give a number that no longer reads as unset.
  EXPECT_EQ(spiral_cell({5, 5}, 9, 9).x, INT_MIN) << "no cell is made from an unset offset";
  const auto cell = spiral_cell({5, 5}, 9, 4);
  EXPECT_EQ(std::make_pair(cell.x, cell.y), std::make_pair(5, 7));
}

TEST(Spiral, TheFirstFortyNineOffsetsCoverTheSevenBySevenSquare)
{
  for (int dir = 0; dir <= 8; ++dir) {
    std::set<std::pair<int, int>> seen;
    for (int n = 0; n < 49; ++n) {
      const auto p = spiral_offset(n, dir);
      EXPECT_LE(std::max(std::abs(p.x), std::abs(p.y)), 3) << "n " << n << ", direction " << dir;
      seen.emplace(p.x, p.y);
    }
    // 49 different offsets, none further than 3 from the centre, must fill the 7 by 7 square
    // without a gap.
    EXPECT_EQ(seen.size(), 49u) << "direction " << dir;
  }
}

}  // namespace
