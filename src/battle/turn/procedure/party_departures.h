// Units sent away together between turns (the party's DP ran out): each
// lets go of its holds, the end of every condition that took is logged,
// and it leaves as a valet does.
#pragma once

#include <memory>
#include <vector>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::act {

// `related`: the order the departures wait behind, or null.
void units_leave_battle(order_list_t& orders, const std::vector<std::shared_ptr<unit::unit_t>>& units,
                        const toppable_t* related);

}  // namespace tobiro::battle::act
