// The end of a combination: the pair's new cells and headings. Without it
// both actors leave the stage at the moment of the combination.
#pragma once

#include <cstdint>

#include "battle/act/actor_suborders.h"
#include "dungeon/grid.h"

namespace tobiro::battle::act {

struct combine_result_t final : combine_extra_t {
  horizontal_t<int> unit_cell{};
  std::int32_t unit_direction = 0;
  horizontal_t<int> partner_cell{};
  std::int32_t partner_direction = 0;
};

}  // namespace tobiro::battle::act
