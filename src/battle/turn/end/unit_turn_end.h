// The turn end of a computer-controlled unit and the lasting HP effects of
// a slowed unit's second cycle.
#pragma once

#include <cstdint>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// `related` is the turn's last actor, null when none. Without `full` only
// the turn-end HP effects run.
void valet_turn_end(act::order_list_t& orders, unit::unit_t& valet, unit::unit_t* related, std::int32_t cycle,
                    bool full);
// `skip` holds the effects back.
void slowed_turn_end_hp(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, bool skip);

}  // namespace tobiro::battle::turn
