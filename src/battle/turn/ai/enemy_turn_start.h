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

}  // namespace tobiro::battle::turn
