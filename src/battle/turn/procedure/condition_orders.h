// Condition changes outside any skill use (turn ends, level changes, the
// controller's direct edits) presented as stand-alone orders.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// `before` and `after` are sorted condition ids; `related` is the unit
// that caused the change, null when none.
void present_condition_changes_as_orders(act::order_list_t& orders, unit::unit_t& unit,
                                         const std::vector<std::int32_t>& before,
                                         const std::vector<std::int32_t>& after,
                                         const std::vector<std::int32_t>& silent, unit::unit_t* related,
                                         std::uint8_t hug_variant, bool alternate_text);

}  // namespace tobiro::battle::turn
