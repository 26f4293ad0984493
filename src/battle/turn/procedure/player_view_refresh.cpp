/*
 * Collects the orders that bring the player's detection and view up to date where it stands, and
 * plays them on the stage.
 */
#include "battle/turn/procedure/player_view_refresh.h"

#include "battle/act/run_orders.h"
#include "battle/stage/stage_parts.h"
#include "battle/system/battle_system.h"
#include "battle/turn/callbacks/aura_callbacks.h"
#include "battle/turn/helpers/cell_snapshot.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/unit_base.h"

namespace tobiro::battle::turn {

act::order_list_t player_view_refresh_orders(unit::unit_t& player)
{
  act::order_list_t orders;
  if (!player.system) return orders;
  detection_rule()->update_detection(player, [&](bool on) { make_change_aura(orders, player, on, true); });
  const std::int32_t cell = unit_cell(player);
  // The same cell serves as both ends of the step, so the bookkeeping runs without a move.
  player_step_orders(orders, player, cell, cell, false, true);
  return orders;
}

void refresh_player_view(unit::unit_t& player)
{
  const act::order_list_t orders = player_view_refresh_orders(player);
  // A player without a system gives an empty list, so this return also guards the use of the
  // system below.
  if (orders.empty()) return;
  if (auto* stage = dynamic_cast<stage_parts_t*>(player.system->parts.stage.get()))
    act::run_orders(&stage->stage, orders);
}

}  // namespace tobiro::battle::turn
