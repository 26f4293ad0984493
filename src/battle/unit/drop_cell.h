// Where a unit goes when it must stand near a wanted point: the point
// itself when free, else the free cell around the reference unit nearest
// to a target just beside the point.
#pragma once

#include <functional>

#include "dungeon/grid.h"

namespace tobiro::battle::unit {

class unit_t;

struct placement_t {
  std::int32_t x = 0;
  std::int32_t z = 0;
  bool found = false;
  friend bool operator==(const placement_t&, const placement_t&) = default;
};

// Whether the unit to place may stand with its corner on the cell.
using placement_test_t = std::function<bool(horizontal_t<int>)>;

// Tries the wanted point, then the border cells of the reference unit's
// area grown by 1 to 8 cells, nearest to the target first (top row first
// on a tie); the reference unit's corner, not found, when none is free.
placement_t find_drop_cell(const unit_t& reference, horizontal_t<int> wanted, const placement_test_t& placement_free);

}  // namespace tobiro::battle::unit
