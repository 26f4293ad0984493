// One turn of a battle: the player's command, then the bogey, the valets
// and the enemies in their schedule, the reactions the skill engine queued
// and the world's end-of-turn steps, as one ordered list of presentation
// orders that ends with exactly one turn-end order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::act {
class action_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The player's command: appends its orders, hands back the presentation of
// its action and sets `flick` to 1 when a follow-up is due; true when the
// player acted.
using turn_command_t =
    std::function<bool(act::order_list_t& orders, std::shared_ptr<act::action_t>& action, std::int32_t& flick)>;

// The caller increments the action serial before the call. `command` may
// be empty; `resume` continues a turn without a command and without
// counting it.
act::order_list_t run_turn(unit::unit_t& player, const turn_command_t& command, bool valets_only, bool resume);

}  // namespace tobiro::battle::turn
