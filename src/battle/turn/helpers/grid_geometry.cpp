/*
 * Supplies the cell distances and the sorted-list operations for grid points. The searches share
 * grid_point_less, so a list must be sorted by that same order before it is searched.
 */
#include "battle/turn/helpers/grid_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "battle/logic/actions/warp_action.h"

namespace tobiro::battle::turn {

namespace {

std::int32_t chebyshev(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by)
{
  return std::max(std::abs(ax - bx), std::abs(ay - by));
}

}  // namespace

std::int32_t rect_cell_distance(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  // For a single cell the distance is the larger of the two axis offsets, so a diagonal step
  // counts 1.
  if (is_one_cell(a)) return chebyshev(b.left, b.top, a.left, a.top);
  return logic::rect_point_distance(a, {b.left, b.top});
}

std::int32_t point_distance(horizontal_t<int> p, horizontal_t<int> q) { return chebyshev(p.x, p.y, q.x, q.y); }

// Rows come first: (5, 1) sorts before (0, 2).
bool grid_point_less(horizontal_t<int> a, horizontal_t<int> b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }

point_list_t::iterator unique_int_pairs(point_list_t::iterator first, point_list_t::iterator last)
{
  // The vector keeps its size, so the caller erases from the returned end. Equal points that are
  // not neighbours both survive, hence the list is sorted first.
  return std::unique(first, last);
}

bool point_list_contains(point_list_t::const_iterator first, point_list_t::const_iterator last, horizontal_t<int> p)
{
  return std::binary_search(first, last, p, grid_point_less);
}

point_list_t::const_iterator lower_bound_pair_by_second(point_list_t::const_iterator first,
                                                        point_list_t::const_iterator last, horizontal_t<int> p)
{
  return std::lower_bound(first, last, p, grid_point_less);
}

std::pair<point_list_t::const_iterator, point_list_t::const_iterator> point_equal_range(
    point_list_t::const_iterator first, point_list_t::const_iterator last, horizontal_t<int> p)
{
  // When p is absent, both iterators are equal and mark where it would be inserted.
  return std::equal_range(first, last, p, grid_point_less);
}

std::int32_t wrap_into_range(std::int32_t v, std::int32_t lo, std::int32_t hi)
{
  const std::int64_t span = std::int64_t{hi} - lo;
  // The remainder takes the sign of v - lo, so a negative one is lifted by one span: v = 1 in [2,
  // 6) gives -1, then 3, then 5. The 64-bit arithmetic keeps the subtraction from overflowing.
  const std::int64_t r = (std::int64_t{v} - lo) % span;
  return static_cast<std::int32_t>(lo + (r < 0 ? r + span : r));
}

}  // namespace tobiro::battle::turn
