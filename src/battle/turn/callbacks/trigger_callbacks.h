// What the passive triggers do with the skill they picked: use it at once
// as a fresh use of the unit's own, or leave it in a queue for the
// controller; and the player's sighting passives.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle {
struct triggered_use_entry_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

inline constexpr std::int32_t triggered_use_kind = 265;

// The unit uses the skill as a fresh use, the race marker as its trigger
// value. Always true: the pick is taken whether or not the use acted.
bool run_triggered_skill(act::order_list_t& orders, unit::unit_t& unit, const info::skillinf_t& skill,
                         std::int32_t race_marker);

// Offers the unit's entries of the passive to `run_triggered_skill`;
// whether one was taken.
bool trigger_cell_passive(act::order_list_t& orders, unit::unit_t& unit, std::int32_t passive);

// A use of the skill by the unit on itself, left at the back of the queue.
void queue_triggered_use(unit::unit_t& unit, std::deque<std::unique_ptr<triggered_use_entry_t>>& queue, std::int32_t id,
                         const info::skillinf_t* skill);

// The player's cell passives: 0x98 when `first`, then 0x99 when `second`,
// the second tried even when the first picked nothing.
void present_cell_passives(act::order_list_t& orders, unit::unit_t& player, bool first, bool second);

}  // namespace tobiro::battle::turn
