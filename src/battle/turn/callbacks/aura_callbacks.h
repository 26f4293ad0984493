// The unit's aura of kind 2 switched on or off: inside an action as a
// sub-order played when the effect reaches the targets, or as a
// stand-alone order.
#pragma once

#include "battle/stage/actor_records.h"
#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The aura as the stage shows it: kind 2 with the unit's passive-119
// factors (1 and 1 without that passive).
Interface::aura_spec_t aura_of(const unit::unit_t& unit);

void push_aura_suborder(act::action_t& action, const unit::unit_t& unit, bool on);
// With `after_pending` the order waits for every command already running.
void make_change_aura(act::order_list_t& orders, const unit::unit_t& unit, bool on, bool after_pending);

}  // namespace tobiro::battle::turn
