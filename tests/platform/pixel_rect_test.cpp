// Covering the rectangles of a list: none of the covering ones overlap,
// each given rectangle lies inside them, and a crowd of pieces around a
// few places is covered there, not by the box around all of them.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/pixel_rect.h"

namespace {

constexpr LONG kCoveredWidth = 1280, kCoveredHeight = 720, kCoverCell = 16;

// Whether every pixel of `r` lies in one of `cover` (which overlap none).
bool covered(const RECT& r, const std::vector<RECT>& cover)
{
  int64_t inside = 0;
  for (const RECT& c : cover) inside += rect_area(rect_meet(c, r));
  return inside == rect_area(rect_meet(r, RECT{0, 0, kCoveredWidth, kCoveredHeight}));
}

}  // namespace

TEST(PixelRect, CoveringRectanglesOverlapNoneAndCoverEveryGivenOne)
{
  std::mt19937 random(20261220);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  // From a few scattered pieces to a crowd, some reaching past the edges.
  for (const int count : {3, 60, 400}) {
    std::vector<RECT> given;
    for (int k = 0; k < count; ++k) {
      const int x = pick(-20, 1260), y = pick(-20, 700);
      given.push_back(RECT{x, y, x + pick(1, 40), y + pick(1, 40)});
    }
    std::vector<RECT> cover = given;
    cover_with_cells(cover, kCoverCell, kCoveredWidth, kCoveredHeight);
    for (size_t i = 0; i < cover.size(); ++i) {
      EXPECT_TRUE(rect_covers(RECT{0, 0, kCoveredWidth, kCoveredHeight}, cover[i])) << count << " pieces: " << i;
      for (size_t j = i + 1; j < cover.size(); ++j)
        EXPECT_FALSE(rects_meet(cover[i], cover[j])) << count << " pieces: " << i << " and " << j;
    }
    for (const RECT& r : given) EXPECT_TRUE(covered(r, cover)) << count << " pieces: " << r.left << "," << r.top;
  }
}

TEST(PixelRect, PiecesAroundAFewPlacesAreCoveredThereAlone)
{
  // Overlapping particles in two clouds far apart, and a chain of pieces
  // between them that each overlap the next: joined into boxes, the chain
  // would make one box of the clouds and all the screen between them.
  std::vector<RECT> pieces;
  for (int k = 0; k < 50; ++k) {
    pieces.push_back(RECT{100 + k % 7 * 9, 100 + k % 5 * 11, 130 + k % 7 * 9, 130 + k % 5 * 11});
    pieces.push_back(RECT{900 + k % 5 * 8, 500 + k % 7 * 7, 925 + k % 5 * 8, 530 + k % 7 * 7});
  }
  for (int k = 0; k < 40; ++k) pieces.push_back(RECT{160 + 18 * k, 140 + 9 * k, 180 + 18 * k, 150 + 9 * k});
  std::vector<RECT> cover = pieces;
  cover_with_cells(cover, kCoverCell, kCoveredWidth, kCoveredHeight);
  int64_t area = 0, pieces_area = 0;
  for (const RECT& c : cover) area += rect_area(c);
  for (const RECT& p : pieces) pieces_area += rect_area(p);
  for (const RECT& p : pieces) EXPECT_TRUE(covered(p, cover));
  EXPECT_LT(area, 60000) << "the clouds and the chain, not the box around them";
  EXPECT_LT(area, 4 * pieces_area);
}
