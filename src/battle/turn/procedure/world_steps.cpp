#include "battle/turn/procedure/world_steps.h"

namespace tobiro::battle::turn {

void end_of_turn_steps(system_t& /*system*/, unit::unit_t* /*player*/, act::order_list_t& /*orders*/,
                       const std::shared_ptr<act::action_t>& /*player_action*/,
                       const std::weak_ptr<unit::unit_t>& /*current_actor*/, bool /*short_turn*/,
                       std::int32_t& view_refresh)
{
  view_refresh = 0;
}

}  // namespace tobiro::battle::turn
