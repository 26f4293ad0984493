// The square spiral of offsets that the free-cell searches walk: index 0 is
// the centre, the first ring comes from fixed orders, and every ring after
// it is walked in one sweep. The direction turns the whole spiral so that
// it opens toward the side a search prefers.
#pragma once

#include <cstdint>

#include "dungeon/grid.h"

namespace tobiro::battle::logic {

// (INT_MIN, INT_MIN) for a direction above 8; 8 behaves as 0.
horizontal_t<int> spiral_offset(std::int32_t n, std::int32_t dir);
horizontal_t<int> spiral_cell(horizontal_t<int> p, std::int32_t n, std::int32_t dir);

}  // namespace tobiro::battle::logic
