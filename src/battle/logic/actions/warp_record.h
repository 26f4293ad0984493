// A unit action's warp record: where the action moves its unit, the unit
// and the player's id. The stage plays it with an executor that every
// command of the action shares while one lives.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>

#include "dungeon/grid.h"

namespace tobiro::Interface {

class warp_executor_t;

// Where a unit action moves its unit: cells of INT_MIN are none.
struct relocation_t {
  horizontal_t<int> start_cell{INT_MIN, INT_MIN};
  std::int32_t start_direction = 0;
  horizontal_t<int> end_cell{INT_MIN, INT_MIN};
  std::int32_t end_direction = 0;
};

struct warp_t {
  std::int32_t value = 0;
  std::int32_t unit = 0;
  std::shared_ptr<const relocation_t> route;
  // The executor playing the record, while one lives.
  std::weak_ptr<warp_executor_t> made;
  bool returns = true;
};

}  // namespace tobiro::Interface
