// Where a menu opened for a chosen row stands: at the right edge of the list
// it came from, level with the cursor's row.
#pragma once

#include <cstdint>

#include "camp/camp_node.h"

namespace tobiro::camp {

// `rows_below` counts the rows from the cursor's row to the anchor's line;
// both coordinates unset without a list.
menu_node_t::position_t cursor_anchor(const node_t& node, std::int32_t rows_below);
// The cursor's position among the visible rows of the node's nearest menu,
// 0 without one.
std::int32_t cursor_position_in_view(const node_t& node);

}  // namespace tobiro::camp
