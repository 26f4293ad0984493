// The arithmetic of an enemy's patrol and of its blocked approaches: how
// long a patrol lasts and which way it goes round, which quarter of the
// room it heads for next, and the order in which blocked directions are
// looked at around the facing.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/unit/battle_memory.h"
#include "dungeon/grid.h"

namespace tobiro::battle::turn {

// 1 for a one-turn patrol, else 10 to 30 turns; half the patrols go the
// other way round (a negative count).
std::int32_t draw_patrol_turns(bool one_turn, logic::generator_t& rng);

// The next quarter of the room seen from its centre, offset by (d1, d2):
// a positive patrol walks top-left, top-right, bottom-right, bottom-left,
// a negative one the other way. `room` has exclusive upper bounds.
horizontal_t<int> patrol_goal_at(const h_rect_t<int>& room, horizontal_t<int> at, std::int32_t patrol, std::int32_t d1,
                                 std::int32_t d2);
// The same with d1 and then d2 drawn in [-1, 1].
horizontal_t<int> draw_patrol_goal(const h_rect_t<int>& room, horizontal_t<int> at, std::int32_t patrol,
                                   logic::generator_t& rng);

// Facing + 0, -1, +1, -2, +2, -3, +3, +4 (mod 8); empty for a facing
// outside 0..7.
std::vector<std::int32_t> blocked_direction_order(std::int32_t facing);

}  // namespace tobiro::battle::turn
