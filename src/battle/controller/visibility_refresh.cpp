// The non-player units whose visibility is evaluated again: the watched
// units when the player's turn opens, and the lurking units after a turn
// step asked for it.
#include <memory>
#include <vector>

#include "battle/act/run_orders.h"
#include "battle/controller/main.h"
#include "battle/system/battle_system.h"
#include "battle/turn/orders/actor_orders.h"
#include "battle/turn/orders/order_pool.h"
#include "battle/turn/views/visibility_orders.h"
#include "battle/unit/npc_unit.h"

namespace tobiro::battle {

void upkeep_t::refresh_watched_visibility()
{
  act::order_list_t orders;
  turn::visibility_list_t sink(orders);
  for (const std::shared_ptr<unit_t>& unit : system.staging.take_visibility_watch())
    if (auto* npc = dynamic_cast<unit::npc_unit_t*>(unit.get())) npc->update_visibility(sink, false);
  hub.play(orders);
}

void upkeep_t::update_npc_visibility(act::order_list_t& orders)
{
  turn::visibility_list_t sink(orders);
  unit::refresh_watched_visibility(sink);
}

bool upkeep_t::refresh_npc_visibility()
{
  if (!visibility_refresh_request_) return false;
  visibility_refresh_request_ = false;
  if (unit::visibility_watch_list().empty() || !system.has_player_unit()) return false;
  act::order_list_t orders;
  update_npc_visibility(orders);
  if (orders.empty()) return false;
  hub.play(orders);
  return true;
}

}  // namespace tobiro::battle
