// The player's view and senses looked at afresh outside any turn, as after
// a change the player did not walk into: the detection state and the step
// bookkeeping of its present cell, played at once.
#pragma once

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The orders of the refresh: the detection state's aura change, then the
// bookkeeping of a step onto the cell the player stands on, its view
// recorded whatever changed.
act::order_list_t player_view_refresh_orders(unit::unit_t& player);

// Plays the refresh's orders at once on the battle's stage; without a
// stage there is nothing to show them on.
void refresh_player_view(unit::unit_t& player);

}  // namespace tobiro::battle::turn
