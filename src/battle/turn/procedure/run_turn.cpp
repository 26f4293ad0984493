#include "battle/turn/procedure/run_turn.h"

#include "battle/act/toppable.h"

namespace tobiro::battle::turn {

act::order_list_t run_turn(unit::unit_t& /*player*/, const turn_command_t& /*command*/, bool /*valets_only*/,
                           bool /*resume*/)
{
  act::order_list_t orders;
  orders.push_back(std::make_shared<act::turnend_t>());
  return orders;
}

}  // namespace tobiro::battle::turn
