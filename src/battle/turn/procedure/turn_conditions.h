// A unit's conditions run down by one turn at its turn end, and an
// enemy carrying the growth condition rises a level.
#pragma once

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

void advance_turn_conditions(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, bool skip_advance);
void grow_at_turn_end(act::order_list_t& orders, unit::unit_t& enemy, unit::unit_t* related);

}  // namespace tobiro::battle::turn
