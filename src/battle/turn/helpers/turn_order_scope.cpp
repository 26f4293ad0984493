/*
 * Sets the base guard's count flags, the list's capacity and the player's last command as a turn
 * begins.
 */
#include "battle/turn/helpers/turn_order_scope.h"

#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

turn_scope_t::turn_scope_t(system_t& system, act::order_list_t& orders) : turn_end_guard_t(system, orders)
{
  count_turn = true;
  count_npc_turn = true;
  const std::size_t slots = turn_order_slots(system.registry.units().size());
  // Capacity only ever grows here, and orders already in the list stay.
  if (orders.capacity() < slots) orders.reserve(slots);
  if (auto* player = dynamic_cast<unit::unit_t*>(system.player_unit().get()); player && player->pc)
    player->pc->last_command = {};
}

// The division rounds down: 10 units give 12 slots, 4 give 4.
std::size_t turn_order_slots(std::size_t unit_count) { return unit_count * 120 / 100; }

}  // namespace tobiro::battle::turn
