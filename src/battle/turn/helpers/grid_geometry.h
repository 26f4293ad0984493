// Distances and contact tests between unit areas on the floor grid, the
// order of sorted point lists and their searches, and a value wrapped into
// a range. Areas are half-open rectangles; distances are in cells.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/logic/area_distance.h"
#include "dungeon/grid.h"

namespace tobiro::battle::turn {

using point_list_t = std::vector<horizontal_t<int>>;

using logic::is_one_cell;
using logic::rect_distance;
// True when b lies within one cell of a, diagonals and overlap included.
// Inline: the npc ordering asks it in every comparison of its sort.
inline bool rect_adjacent(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  return a.left - 1 < b.right && b.left < a.right + 1 && a.top - 1 < b.bottom && b.top < a.bottom + 1;
}
// From area a to the top-left cell of b.
std::int32_t rect_cell_distance(const h_rect_t<int>& a, const h_rect_t<int>& b);
std::int32_t point_distance(horizontal_t<int> p, horizontal_t<int> q);

// Point lists are sorted by y, then x.
bool grid_point_less(horizontal_t<int> a, horizontal_t<int> b);
// Drops consecutive equal points, keeping the first of each run; the new
// end.
point_list_t::iterator unique_int_pairs(point_list_t::iterator first, point_list_t::iterator last);
bool point_list_contains(point_list_t::const_iterator first, point_list_t::const_iterator last, horizontal_t<int> p);
// The first point not ordered before p.
point_list_t::const_iterator lower_bound_pair_by_second(point_list_t::const_iterator first,
                                                        point_list_t::const_iterator last, horizontal_t<int> p);
std::pair<point_list_t::const_iterator, point_list_t::const_iterator> point_equal_range(
    point_list_t::const_iterator first, point_list_t::const_iterator last, horizontal_t<int> p);

// lo + ((v - lo) mod (hi - lo)), never below lo; hi > lo.
std::int32_t wrap_into_range(std::int32_t v, std::int32_t lo, std::int32_t hi);

}  // namespace tobiro::battle::turn
