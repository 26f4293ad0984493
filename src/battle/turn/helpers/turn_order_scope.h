// The scope of one turn's order list: made when the turn starts, it counts
// both sides' turns at its end unless the turn procedure says otherwise
// (the turn-end guard's flags), makes room in the list for the units'
// orders and forgets the player's last command.
#pragma once

#include "battle/turn/orders/turn_end.h"

namespace tobiro::battle::turn {

class turn_scope_t : public act::turn_end_guard_t {
 public:
  turn_scope_t(system_t& system, act::order_list_t& orders);
};

// The order slots a turn reserves for the units of the map: 120 per 100.
std::size_t turn_order_slots(std::size_t unit_count);

}  // namespace tobiro::battle::turn
