// What the record of one use reads of the battle when it starts: the
// player unit's id and area, and the units alive at that moment.
#pragma once

#include <cstdint>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::act {

struct player_id_and_area_t {
  std::int32_t id = 0;
  h_rect_t<int> area{};
};

// The player unit's id and area; 0 and INT_MIN everywhere without one.
player_id_and_area_t player_id_and_area(system_t& system);

// The ids of the chain's units with at least 1 HP, in chain order; only an
// outermost walk drops the entries of units that are gone.
std::vector<std::int32_t> living_unit_ids(system_t& system);

}  // namespace tobiro::battle::act
