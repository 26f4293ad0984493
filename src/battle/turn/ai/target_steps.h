// The computer players' steps over target cells, target units and target
// groups: distances between areas, filters by direction and by rectangle,
// and the finds and filters of unit and group lists. Filters work in place
// and keep the order of the survivors; finds give the first match (null
// for none).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "battle/turn/helpers/grid_geometry.h"
#include "battle/unit/hug.h"

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::turn {

using ai_units_t = std::vector<std::shared_ptr<unit_t>>;
using cell_set_t = std::set<horizontal_t<int>, bool (*)(horizontal_t<int>, horizontal_t<int>)>;
inline cell_set_t make_cell_set() { return cell_set_t(grid_point_less); }

// Between one-cell areas |dx| + |dy|; otherwise the Manhattan distance to
// the nearest corner cell, from the first area's corner cells.
std::int32_t rect_manhattan_distance(const h_rect_t<int>& a, const h_rect_t<int>& b);
const h_rect_t<int>* first_rect_overlapping(const std::vector<h_rect_t<int>>& rects, const unit_t& unit);
void keep_points_in_rect(point_list_t& points, const h_rect_t<int>& rect);

// Directions 0..7 clockwise from the top; a cell on the origin or with an
// unset coordinate has none and is never kept. Units are measured from
// the centres of their areas; empty entries are dropped.
void keep_cells_in_direction(point_list_t& cells, float_pair origin, int direction);
void keep_units_in_direction(ai_units_t& units, float_pair origin, int direction);

// Every unit removed adds all cells of its area to the set.
void drop_units_marking_cells(ai_units_t& units, const std::set<const unit_t*>& exclusions, cell_set_t& cells);
void drop_matching_units_marking_cells(ai_units_t& units, const std::function<bool(const unit_t&)>& test,
                                       cell_set_t& cells);

// By unit id; empty entries never match.
const std::shared_ptr<unit_t>* find_other_unit(const ai_units_t& units, const unit_t& unit);
const std::shared_ptr<unit_t>* find_same_unit(const ai_units_t& units, const unit_t& unit);
void keep_same_unit(ai_units_t& units, const unit_t& unit);

const std::int32_t* find_id(const std::vector<std::int32_t>& ids, std::int32_t id);
using id_link_t = std::pair<std::int32_t, unit::unit_link_t>;
void drop_listed_ids(std::vector<id_link_t>& entries, const std::vector<std::int32_t>& sorted_ids);

struct target_group_t {
  std::int32_t id = 0;
  std::int32_t count = 0;
  point_list_t cells;
};
using target_groups_t = std::vector<target_group_t>;
void keep_groups_of(target_groups_t& groups, std::int32_t id);
void drop_spent_groups(target_groups_t& groups);
const target_group_t* first_group_with_cells(const target_groups_t& groups);
void drop_empty_groups(target_groups_t& groups);
void drop_groups_smaller_than(target_groups_t& groups, std::size_t n);

// The point lies in the rectangle grown by one cell on every side.
bool adjacent_or_inside(const h_rect_t<int>& rect, horizontal_t<int> point);
bool chebyshev_one(horizontal_t<int> a, horizontal_t<int> b);

}  // namespace tobiro::battle::turn
