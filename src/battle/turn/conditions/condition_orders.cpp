/*
 * Defines the order-list counterpart of the condition presentation with an empty body: a call adds
 * no orders, changes nothing on the unit and ignores all its arguments.
 */
#include "battle/turn/conditions/condition_orders.h"

namespace tobiro::battle::turn {

void present_condition_changes_as_orders(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/,
                                         const std::vector<std::int32_t>& /*before*/,
                                         const std::vector<std::int32_t>& /*after*/,
                                         const std::vector<std::int32_t>& /*silent*/, unit::unit_t* /*related*/,
                                         std::uint8_t /*hug_variant*/, bool /*alternate_text*/)
{
}

}  // namespace tobiro::battle::turn
