// What the turn procedures ask a unit about its pacing: the player's
// alternating turn flag, the alternating turn value of a slowed unit, and
// the cells a computer-controlled unit stood on last. The flag and the
// value only last while the passive that alternates them does.
#pragma once

#include <cstdint>
#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The player-control memory's turn flag, cleared first once the unit has
// lost passive 27; false for a unit without that memory.
bool pc_turn_flag(unit::unit_t& unit);
// The battle memory's turn value, set to 0 first once the unit has lost
// passive 28.
std::int32_t log_turn_value(unit::unit_t& unit);
// The AI memory's recent cells, newest first, as grid points of the
// current floor (a number off the floor gives the unset point); empty for
// a unit the AI does not move.
std::vector<horizontal_t<int>> recent_cells(unit::unit_t& unit);

}  // namespace tobiro::battle::turn
