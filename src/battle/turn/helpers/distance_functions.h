// Distances between cells and rectangles, the farthest of a list of grid
// points, the orders by nearness to a point and the signed step between two
// values on a circle.
#pragma once

#include <memory>

#include "battle/turn/helpers/grid_geometry.h"

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::turn {

// The Manhattan distance from the cell to the nearest corner cell of the
// rectangle; a cell inside counts 0 only on a corner.
std::int32_t point_to_rect_manhattan(std::int32_t x, std::int32_t y, const h_rect_t<int>& rect);

// The first of the points farthest from the point; an unset coordinate
// never wins. The first position for fewer than two points.
point_list_t::const_iterator farthest_point(point_list_t::const_iterator first, point_list_t::const_iterator last,
                                            float_pair point);

// Squared distance from the point, in single precision.
bool distance_less(horizontal_t<int> a, horizontal_t<int> b, float_pair point);
// By the squared distance from the point to each unit's area centre; a unit
// whose distance is not a number sorts after all others, so the order stays
// a strict weak order.
bool nearer_first(const std::shared_ptr<unit_t>& a, const std::shared_ptr<unit_t>& b, float_pair point);

// The signed shortest step from b to a on a circle of the period, in
// [-period / 2, period / 2).
float periodic_difference(float a, float b, float period);

}  // namespace tobiro::battle::turn
