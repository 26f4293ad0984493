// The opening of an enemy's turn: dormancy, waking, the condition advance
// and the lasting HP effects before it acts.
#pragma once

#include <cstdint>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// `related` is the last unit that acted, null when none.
void enemy_turn_start(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related, std::int32_t cycle);

// An enemy with the dozing passive wakes when a unit of the party stands
// next to it, and may fall dormant alone in a room, away from its
// doorways. True when it is dormant after the call.
bool enemy_doze(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related);
// Ends the enemy's dormancy and presents it; true when it was dormant.
bool wake_if_touched(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related);

}  // namespace tobiro::battle::turn
