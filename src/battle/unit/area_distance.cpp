/*
 * Measures how far apart two areas are by comparing their corner cells, treating a one-cell area
 * as a single point.
 */
#include "battle/unit/area_distance.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace tobiro::battle::unit {

namespace {

// For a square from 0 to 5 and the cell (2, 5), the nearest corners are (0, 4) and (4, 4), which
// gives 2 although the cell touches the side.
std::int32_t corner_distance(const h_rect_t<int>& rect, std::int32_t px, std::int32_t py)
{
  std::int32_t nearest = INT32_MAX;
  for (const std::int32_t x : {rect.left, rect.right - 1})
    for (const std::int32_t y : {rect.top, rect.bottom - 1}) {
      // Widened to 64 bits so that subtracting far apart coordinates cannot overflow.
      const std::int64_t d = std::max(std::llabs(std::int64_t{px} - x), std::llabs(std::int64_t{py} - y));
      nearest = static_cast<std::int32_t>(std::min<std::int64_t>(nearest, d));
    }
  return nearest;
}

}  // namespace

bool is_one_cell(const h_rect_t<int>& r) { return r.right == r.left + 1 && r.bottom == r.top + 1; }

std::int32_t rect_distance(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  const bool a_one = is_one_cell(a);
  const bool b_one = is_one_cell(b);
  if (a_one && b_one) return std::max(std::abs(a.left - b.left), std::abs(a.top - b.top));
  if (a_one) return corner_distance(b, a.left, a.top);
  if (b_one) return corner_distance(a, b.left, b.top);
  std::int32_t nearest = INT32_MAX;
  // Each corner cell of `a` is measured against those of `b`, and the smallest result counts.
  for (const std::int32_t x : {a.left, a.right - 1})
    for (const std::int32_t y : {a.top, a.bottom - 1}) nearest = std::min(nearest, corner_distance(b, x, y));
  return nearest;
}

}  // namespace tobiro::battle::unit
