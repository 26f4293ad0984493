// The world's steps after the units of a turn acted: the player's view
// when a step asked for it, enemy spawning, the alert and anacoustic
// countdowns, delayed reservations and the player's view again, all as
// orders at the end of the turn's list.
#pragma once

#include <cstdint>
#include <memory>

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

// `player` may be null; `view_refresh` is 0, or -1 while the player's view
// must be recomputed, and is left at 0.
void end_of_turn_steps(system_t& system, unit::unit_t* player, act::order_list_t& orders,
                       const std::shared_ptr<act::action_t>& player_action,
                       const std::weak_ptr<unit::unit_t>& current_actor, bool short_turn, std::int32_t& view_refresh);

}  // namespace tobiro::battle::turn
