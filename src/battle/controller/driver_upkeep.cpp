// The driver's upkeep around the player's commands: a valet waiting to
// join, the exclamation over the player once new enemies came into view,
// the player's first view of the floor, and the condition icons, shown
// once a turn a moment after the player may act.
#include <limits>
#include <memory>
#include <vector>

#include "battle/controller/main.h"
#include "battle/hud/hud_commands.h"
#include "battle/logic/grid_queries.h"
#include "battle/stage/command_nodes.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/refocus.h"
#include "battle/turn/orders/turn_end.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "game_data/store/game_data_store.h"
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

// The exclamation holds the player's input this long.
constexpr double notice_hold = 0.8;
// The icons wait this long into the command phase.
constexpr double icon_delay = 0.25;

}  // namespace

std::vector<std::shared_ptr<act::order_t>> condition_icon_orders(system_t& system)
{
  act::order_list_t orders;
  for (const auto& [id, entry] : system.units) {
    auto* unit = dynamic_cast<unit::unit_t*>(entry.get());
    if (!unit || unit->hp() < 1.0 || unit->second_form || unit->is_hidden()) continue;
    orders.push_back(act::make_conditions_of(*unit));
  }
  return orders;
}

void upkeep_t::bring_waiting_valet()
{
  if (!data::dungeon_section_get().extra_record) return;
  act::order_list_t orders;
  act::join_waiting_valet(*hub.system, orders);
  hub.play(orders);
}

void upkeep_t::pop_notice()
{
  if (hub.system->exclaim.empty() || !hub.system->exclamation_holder.expired()) return;
  hub.system->exclaim.clear();
  hub.system->out_of_view.clear();
  unit::unit_t* player = hub.player_unit();
  if (!player || !logic::is_corridor_cell(hub.system->floor(), player->cell)) return;
  if (hub.iface) hub.iface->driver()->push(Interface::hud_command::pop_exclamation(*hub.iface, player->cell));
  hub.hold_input(notice_hold);
}

void upkeep_t::command_phase_upkeep(const inputter::state_t& state)
{
  if (!hub.command_phase) return;
  present_first_view();
  show_condition_icons(state.dt);
}

void upkeep_t::present_first_view()
{
  if (!hub.system->first_turn) return;
  hub.system->first_turn = false;
  unit::unit_t* player = hub.player_unit();
  if (hub.system->turn.e1 != 1 || !player) return;
  act::order_list_t orders;
  update_npc_visibility(orders);
  if (orders.empty()) return;
  turn::present_scope_as_orders(orders, *player, std::int32_t(grid_no_of(player->cell)), player->sight_range());
  hub.play(orders);
}

void upkeep_t::show_condition_icons(double seconds)
{
  if (icon_watch != hub.system->turn.e1) {
    icon_watch = hub.system->turn.e1;
    icon_timer = 0.0;
    return;
  }
  icon_timer += seconds;
  if (!(icon_timer > icon_delay)) return;
  icon_timer = -std::numeric_limits<double>::infinity();
  hub.play(condition_icon_orders(*hub.system));
}

}  // namespace tobiro::battle
