/*
 * Supplies small list and geometry steps for target selection, working on the caller's containers.
 * Filters erase in place, and the two dropping filters share one helper that records the removed
 * units' cells as it goes. Finds return pointers into the list they were given, so a result lasts
 * only until that list changes. Rectangles are half-open: the right and bottom edges lie outside.
 */
#include "battle/turn/ai/target_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/logic/grid_queries.h"
#include "battle/logic/unit_view.h"
#include "battle/system/unit_seam.h"
#include "battle/turn/helpers/distance_functions.h"

namespace tobiro::battle::turn {

namespace {

// An unplaced unit's centre, like an unset origin, gives no direction.
int direction_from(float_pair origin, float x, float y)
{
  const float dx = x - origin.x;
  const float dy = y - origin.y;
  // NaN compares false with everything, so it has to be caught before a direction is worked out
  // from the differences.
  if (std::isnan(dx) || std::isnan(dy)) return -1;
  return logic::dir_from_vector(dx, dy);
}

int cell_direction(float_pair origin, horizontal_t<int> cell)
{
  // Tested as integers, because INT_MIN turned into a float is an ordinary large negative number
  // that would yield a direction.
  if (cell.x == INT_MIN || cell.y == INT_MIN) return -1;
  return direction_from(origin, float(cell.x), float(cell.y));
}

void mark_area(cell_set_t& cells, const h_rect_t<int>& area)
{
  for (std::int32_t y = area.top; y < area.bottom; ++y)
    for (std::int32_t x = area.left; x < area.right; ++x) cells.insert({x, y});
}

void drop_marking(ai_units_t& units, cell_set_t& cells, const std::function<bool(const unit_t&)>& drops)
{
  // The cells are marked inside the predicate, while the unit is still held by the list; after the
  // erase it might be gone. Empty entries stay in the list here, unlike in the keep filters.
  std::erase_if(units, [&](const std::shared_ptr<unit_t>& u) {
    if (u == nullptr || !drops(*u)) return false;
    mark_area(cells, logic::unit_area(*u));
    return true;
  });
}

}  // namespace

std::int32_t rect_manhattan_distance(const h_rect_t<int>& a, const h_rect_t<int>& b)
{
  const bool a_one = is_one_cell(a);
  const bool b_one = is_one_cell(b);
  if (a_one && b_one) return std::abs(a.left - b.left) + std::abs(a.top - b.top);
  if (a_one) return point_to_rect_manhattan(a.left, a.top, b);
  if (b_one) return point_to_rect_manhattan(b.left, b.top, a);
  std::int32_t nearest = INT32_MAX;
  // The last cell inside a half-open rectangle is at right - 1 and bottom - 1. From {0, 0, 2, 2}
  // to {5, 0, 7, 2} the closest corner cells are (1, 0) and (5, 0), a distance of 4.
  for (const std::int32_t y : {a.top, a.bottom - 1})
    for (const std::int32_t x : {a.left, a.right - 1}) nearest = std::min(nearest, point_to_rect_manhattan(x, y, b));
  return nearest;
}

const h_rect_t<int>* first_rect_overlapping(const std::vector<h_rect_t<int>>& rects, const unit_t& unit)
{
  const h_rect_t<int> area = logic::unit_area(unit);
  const auto it =
      std::find_if(rects.begin(), rects.end(), [&](const h_rect_t<int>& r) { return logic::rects_overlap(r, area); });
  return it != rects.end() ? &*it : nullptr;
}

void keep_points_in_rect(point_list_t& points, const h_rect_t<int>& rect)
{
  std::erase_if(points, [&](horizontal_t<int> p) {
    return !(rect.left <= p.x && p.x < rect.right && rect.top <= p.y && p.y < rect.bottom);
  });
}

void keep_cells_in_direction(point_list_t& cells, float_pair origin, int direction)
{
  std::erase_if(cells, [&](horizontal_t<int> cell) {
    const int d = cell_direction(origin, cell);
    // The test for a negative d matters when the caller passes -1 as the direction: cells without
    // a direction would otherwise match it.
    return d < 0 || d != direction;
  });
}

void keep_units_in_direction(ai_units_t& units, float_pair origin, int direction)
{
  std::erase_if(units, [&](const std::shared_ptr<unit_t>& u) {
    if (u == nullptr) return true;
    const float_pair centre = rect_center(logic::unit_area(*u));
    const int d = direction_from(origin, centre.x, centre.y);
    return d < 0 || d != direction;
  });
}

void drop_units_marking_cells(ai_units_t& units, const std::set<const unit_t*>& exclusions, cell_set_t& cells)
{
  // Exclusions are matched by object address, whereas the finds below compare unit ids.
  drop_marking(units, cells, [&](const unit_t& u) { return !exclusions.contains(&u); });
}

void drop_matching_units_marking_cells(ai_units_t& units, const std::function<bool(const unit_t&)>& test,
                                       cell_set_t& cells)
{
  drop_marking(units, cells, test);
}

const std::shared_ptr<unit_t>* find_other_unit(const ai_units_t& units, const unit_t& unit)
{
  const auto it =
      std::find_if(units.begin(), units.end(), [&](const auto& u) { return u != nullptr && u->id != unit.id; });
  return it != units.end() ? &*it : nullptr;
}

const std::shared_ptr<unit_t>* find_same_unit(const ai_units_t& units, const unit_t& unit)
{
  const auto it =
      std::find_if(units.begin(), units.end(), [&](const auto& u) { return u != nullptr && u->id == unit.id; });
  return it != units.end() ? &*it : nullptr;
}

void keep_same_unit(ai_units_t& units, const unit_t& unit)
{
  std::erase_if(units, [&](const auto& u) { return u == nullptr || u->id != unit.id; });
}

const std::int32_t* find_id(const std::vector<std::int32_t>& ids, std::int32_t id)
{
  const auto it = std::find(ids.begin(), ids.end(), id);
  return it != ids.end() ? &*it : nullptr;
}

// The ids must be in ascending order, since the binary search gives no dependable answer on an
// unsorted list.
void drop_listed_ids(std::vector<id_link_t>& entries, const std::vector<std::int32_t>& sorted_ids)
{
  std::erase_if(entries,
                [&](const id_link_t& e) { return std::binary_search(sorted_ids.begin(), sorted_ids.end(), e.first); });
}

void keep_groups_of(target_groups_t& groups, std::int32_t id)
{
  std::erase_if(groups, [id](const target_group_t& g) { return g.id != id; });
}

void drop_spent_groups(target_groups_t& groups)
{
  // Goes by the count alone; a group with a positive count survives even with no cells, which
  // drop_empty_groups handles.
  std::erase_if(groups, [](const target_group_t& g) { return g.count <= 0; });
}

const target_group_t* first_group_with_cells(const target_groups_t& groups)
{
  const auto it = std::find_if(groups.begin(), groups.end(), [](const target_group_t& g) { return !g.cells.empty(); });
  return it != groups.end() ? &*it : nullptr;
}

void drop_empty_groups(target_groups_t& groups)
{
  std::erase_if(groups, [](const target_group_t& g) { return g.cells.empty(); });
}

void drop_groups_smaller_than(target_groups_t& groups, std::size_t n)
{
  std::erase_if(groups, [n](const target_group_t& g) { return g.cells.size() < n; });
}

bool adjacent_or_inside(const h_rect_t<int>& rect, horizontal_t<int> point)
{
  // Widened to 64 bits so that growing an edge at the limit of int cannot overflow. A rectangle
  // {2, 2, 4, 4} accepts x and y from 1 to 4.
  const std::int64_t x = point.x;
  const std::int64_t y = point.y;
  return std::int64_t{rect.left} - 1 <= x && x < std::int64_t{rect.right} + 1 && std::int64_t{rect.top} - 1 <= y &&
         y < std::int64_t{rect.bottom} + 1;
}

bool chebyshev_one(horizontal_t<int> a, horizontal_t<int> b)
{
  // True for equal points as well. The 64-bit difference keeps an unset INT_MIN coordinate from
  // overflowing the subtraction.
  return std::abs(std::int64_t{a.x} - b.x) <= 1 && std::abs(std::int64_t{a.y} - b.y) <= 1;
}

}  // namespace tobiro::battle::turn
