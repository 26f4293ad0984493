// Joining the overlapping rectangles of a list: none of the joined ones
// overlap, and each given rectangle lies inside one of them.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/pixel_rect.h"

TEST(PixelRect, JoinedRectanglesOverlapNoneAndCoverEveryGivenOne)
{
  std::mt19937 random(20261220);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  // From a few scattered pieces to a crowd where joins chain into boxes
  // that meet pieces met before them.
  for (const int count : {3, 60, 400}) {
    std::vector<RECT> given;
    for (int k = 0; k < count; ++k) {
      const int x = pick(0, 1240), y = pick(0, 680);
      given.push_back(RECT{x, y, x + pick(1, 40), y + pick(1, 40)});
    }
    std::vector<RECT> joined = given;
    join_overlapping_rects(joined);
    for (size_t i = 0; i < joined.size(); ++i)
      for (size_t j = i + 1; j < joined.size(); ++j)
        EXPECT_FALSE(rects_meet(joined[i], joined[j])) << count << " pieces: " << i << " and " << j;
    for (const RECT& r : given) {
      bool covered = false;
      for (const RECT& j : joined) covered = covered || rect_covers(j, r);
      EXPECT_TRUE(covered) << count << " pieces: " << r.left << "," << r.top;
    }
  }
}
