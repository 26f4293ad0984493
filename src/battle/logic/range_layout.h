// Turns a range's offsets into floor cells for a unit standing on an area:
// translation to the area's top-left cell, the cell of a unit it holds, and
// the terrain rules the range's option bits ask for.
#pragma once

#include <optional>
#include <vector>

#include "battle/logic/range_table.h"
#include "dungeon/grid.h"

namespace tobiro::stratum {
class implement_t;
}

namespace tobiro::battle::logic {

using cell_t = horizontal_t<std::int32_t>;
using cell_list_t = std::vector<cell_t>;

struct layout_unit_t {
  h_rect_t<int> area;
  // The unit holds another and is not itself held.
  bool hold = false;
  // The top-left cell of the unit it holds, when that cell joins the range
  // (the caller asks for the partner and both units are alive).
  std::optional<cell_t> held_cell;
};

// Offsets with an unreadable coordinate, or whose cell would lie beyond the
// 32-bit grid, are dropped. Without a range entry only the translation and
// the held unit's cell apply.
cell_list_t range_layout(const offset_list_t& offsets, const rangeinf_t* entry, const stratum::implement_t& floor,
                         const layout_unit_t& unit);

}  // namespace tobiro::battle::logic
