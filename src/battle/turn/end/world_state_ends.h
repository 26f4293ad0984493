// Battle-wide states that end on their own: a time stop and a loss state
// count down at the player's turn ends, and the darkness lasts while a unit
// of either side carries its source passive.
#pragma once

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// One turn off the time stop (the loss state); at 0 it ends with its
// screen order and its log line.
void end_time_stop(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related);
void end_loss(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related);

struct darkness_refresh_t {
  bool changed = false;
  float level = 0.0f;
};
// Drops the level of each side that has no unit with passive 131 left, and
// the darkness itself when neither has one.
darkness_refresh_t refresh_darkness(system_t& system);
// The new darkness as an order (named by the related unit when given) or
// as a sub-order of the action being built; nothing when it did not change.
void emit_darkness_update(system_t& system, act::order_list_t& orders, const unit::unit_t* related, bool own_chain);
void emit_darkness_update_in_action(system_t& system, act::action_t& action);

}  // namespace tobiro::battle::turn
