// The displays the controller lays on the floor: the marker of the cursor
// target, the aim overlay and the attack-range cells. Each lasts while the
// caller holds the returned pointer. The null object shows nothing and
// answers empty pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dungeon/grid.h"
#include "foundation/service_slot.h"

namespace tobiro::battle {

class cell_displays_t {
 public:
  virtual ~cell_displays_t() = default;
  // A marker over the half-open rectangle of cells.
  virtual std::shared_ptr<void> rect_marker(const h_rect_t<int>& /*rect*/) { return {}; }
  // The cells in the colour (ARGB).
  virtual std::shared_ptr<void> cells(const std::vector<horizontal_t<int>>& /*cells*/, std::uint32_t /*colour*/)
  {
    return {};
  }
  // The floor's grid lines, and the line from the rectangle along the facing.
  virtual std::shared_ptr<void> grid_lines() { return {}; }
  virtual std::shared_ptr<void> facing_line(const h_rect_t<int>& /*rect*/, std::int32_t /*facing*/) { return {}; }
};

service_slot<cell_displays_t>& cell_displays();

}  // namespace tobiro::battle
