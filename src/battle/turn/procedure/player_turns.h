// The turns the player starts with a skill use or a plain attack: the
// action serial moves on, the use becomes the turn's command and the turn
// procedure runs.
#pragma once

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::logic {
class skill_use_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The command of a turn in which the player does nothing the turn shows.
bool none_command(act::order_list_t& orders, std::shared_ptr<act::action_t>& action, std::int32_t& flick);

act::order_list_t run_player_skill_turn(unit::unit_t& unit, bool valets_only, logic::skill_use_t& use);
// The unit's attack skill as a use, or the none command when it has none.
act::order_list_t run_player_attack_turn(unit::unit_t& unit, bool valets_only);

}  // namespace tobiro::battle::turn
