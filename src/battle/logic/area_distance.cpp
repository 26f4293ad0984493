/*
 * Measures how far apart two unit areas lie in whole cells, with right and bottom edges exclusive,
 * choosing the measure by whether either area is a single cell.
 */
#include "battle/logic/area_distance.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "battle/logic/actions/warp_action.h"

namespace tobiro::battle::logic {

bool is_one_cell(const h_rect_t<int>& r) { return r.right == r.left + 1 && r.bottom == r.top + 1; }

std::int32_t rect_distance(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  const bool a_one = is_one_cell(a);
  const bool b_one = is_one_cell(b);
  if (a_one && b_one) return std::max(std::abs(a.left - b.left), std::abs(a.top - b.top));
  if (a_one) return rect_point_distance(b, {a.left, a.top});
  if (b_one) return rect_point_distance(a, {b.left, b.top});
  std::int32_t nearest = INT32_MAX;
  // An area spanning columns 2 up to 4 gives corner cells at 2 and 3.
  for (const std::int32_t x : {a.left, a.right - 1})
    for (const std::int32_t y : {a.top, a.bottom - 1}) nearest = std::min(nearest, rect_point_distance(b, {x, y}));
  return nearest;
}

}  // namespace tobiro::battle::logic
