// The orders of units taken out of the battle, out of a hold or back onto
// the grid between turns: the actors of removed units go, a unit that lets
// go of a hold shows its changed condition icons, and a unit put back
// stands on its cell at once.
#pragma once

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::data {
template <int Kind>
class reserve_t;
}
namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
}
namespace tobiro::battle::logic {
struct removed_units_t;
}

namespace tobiro::battle::act {

// One actor removal per removed unit, in removal order; nothing when none
// was removed. While the owner lives each removal is its order, queued
// behind the owner's earlier commands; otherwise each waits for everything
// before it.
void emit_unit_actor_removals(const logic::removed_units_t& removal, order_list_t& orders,
                              const std::weak_ptr<const unit::unit_t>& owner = {});

// The unit loses the hold's condition, whether or not it takes part in a
// hold, and its icons follow when that changed anything.
void release_hold_to_list(order_list_t& orders, unit::unit_t& unit);
// The same only for a unit that takes part in a hold.
void drop_hold_condition_to_list(order_list_t& orders, unit::unit_t& unit);

// The unit's actor stands on the unit's cell, facing its way, at once.
void emit_imm_move(order_list_t& orders, const unit::unit_t& unit);

// Brings the entry's unit back onto the grid, out of its hold, and a
// second unit (other than that one) back onto the entry's cell; each unit
// put back stands there at once.
void return_units_with_moves(const data::reserve_t<3>& entry, order_list_t& orders, system_t& system,
                             unit::unit_t* second);

}  // namespace tobiro::battle::act
