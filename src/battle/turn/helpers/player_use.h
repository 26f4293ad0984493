// The bodies of the player's skill-use commands inside a turn: the use runs
// once, or once more as its repeat pass while the battle goes on. Both note
// the use as the player's last command first.
#pragma once

#include <cstdint>
#include <memory>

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

// The command id of a use without a record.
inline constexpr std::uint32_t command_skill_without_record = 0x10000080;

// True when the engine reported a use.
bool player_use_once(unit::unit_t& unit, logic::skill_use_t& use, act::order_list_t& orders,
                     std::shared_ptr<act::action_t>& action, std::int32_t flick);
bool player_use_with_repeat(unit::unit_t& unit, logic::skill_use_t& use, act::order_list_t& orders,
                            std::shared_ptr<act::action_t>& action, std::int32_t flick);

}  // namespace tobiro::battle::turn
