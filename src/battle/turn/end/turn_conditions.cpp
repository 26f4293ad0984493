#include "battle/turn/end/turn_conditions.h"

namespace tobiro::battle::turn {

void advance_turn_conditions(act::order_list_t& /*orders*/, unit::unit_t& /*unit*/, unit::unit_t* /*related*/,
                             bool /*skip_advance*/)
{
}

void grow_at_turn_end(act::order_list_t& /*orders*/, unit::unit_t& /*enemy*/, unit::unit_t* /*related*/) {}

}  // namespace tobiro::battle::turn
