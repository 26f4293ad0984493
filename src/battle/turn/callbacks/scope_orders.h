// A change of the player's view flushed for one moving unit: as
// stand-alone orders (with the markers' blind switch and a marker order
// that can be forced) or as sub-orders of a running action.
#pragma once

#include <cstdint>
#include <memory>

#include "battle/logic/stage_changes.h"
#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// Appends, in this order and each only when needed, the hides (taking the
// collector's list), the discards (always chained), the blind switch (when
// `blind` differs from the shown one and is not 0) and the markers (when
// they changed or `force_marks`). With `chain` the hides, blind and marker
// orders are chained, else they wait for all. The collector's marked set
// is left empty.
void push_scope_orders(act::order_list_t& orders, logic::scoped_t&& changes, std::int32_t unit, bool chain,
                       std::int32_t blind, bool force_marks);

// The same changes inside an action: the hides at time point 5, the
// discards held until time point 4, then the blind switch for `mode` (mode
// 0 leaves it alone) and the markers as push_scope_orders decides them.
void push_scope_suborders(act::action_t& action, logic::scoped_t&& changes, std::int32_t mode);

// One unit's view token inside an action.
void push_scope_suborder(act::action_t& action, const unit::unit_t& unit, const std::shared_ptr<std::uint32_t>& token,
                         bool on);

}  // namespace tobiro::battle::turn
