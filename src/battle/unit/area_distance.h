// The grid distance between two unit areas (half-open rectangles), as the
// units, the rules, the skill choice and the turn code all measure it.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

namespace tobiro::battle::unit {

bool is_one_cell(const h_rect_t<int>& r);

// Between one-cell areas the Chebyshev distance; otherwise measured from
// corner cells only, so a cell beside the middle of a long side counts as
// farther than one cell away.
std::int32_t rect_distance(const h_rect_t<int>& a, const h_rect_t<int>& b);

}  // namespace tobiro::battle::unit
