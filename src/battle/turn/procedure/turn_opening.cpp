#include "battle/turn/procedure/turn_opening.h"

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/system/battle_system.h"
#include "battle/unit/unit_base.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "game_data/store/player_passives.h"

namespace tobiro::battle::turn {

service_slot<player_turn_end_t>& player_turn_end()
{
  return null_object_slot<player_turn_end_t, null_player_turn_end_t>();
}
const slot_listing listed_player_turn_end{player_turn_end};

act::order_list_t turn_opening(system_t& system)
{
  logic::take_action_serial();
  for (const auto& [id, base] : system.registry.units()) {
    auto* unit = dynamic_cast<unit::unit_t*>(base.get());
    if (unit && logic::existing_memory(*unit)) logic::battle_memory(*unit).reset();
  }
  act::order_list_t orders;
  // Held for the whole turn end: a player who falls in it leaves the map.
  const auto held = system.player_unit();
  if (auto* player = dynamic_cast<unit::unit_t*>(held.get())) {
    std::int32_t& hold = logic::battle_memory(*player).counter;
    // A hold the passives no longer keep is cleared by the turn end's
    // condition advance; skipping the turn end would keep it for good.
    if (hold == 0 || player->passive_27_28_state() == 0) {
      data::invalidate_player_cache();
      player_turn_end()->end_turn(orders, *player, nullptr);
    } else {
      hold = 0;
    }
  }
  system.turns.block().valet_turn_start_pending = true;
  system.turns.block().enemy_turn_start_pending = true;
  return orders;
}

}  // namespace tobiro::battle::turn
