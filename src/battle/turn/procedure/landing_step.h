// The player's unit arrived on a new cell: the floor items there are
// picked up and shown, those left are named, and the answer tells whether
// the cell must be resolved before the other units act.
#pragma once

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

bool player_landing_step(act::order_list_t& orders, unit::unit_t& player);

}  // namespace tobiro::battle::turn
