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
  for (const auto& [id, entry] : system.registry.units()) {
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
  act::join_waiting_valet(system, orders);
  hub.play(orders);
}

void upkeep_t::pop_notice()
{
  if (!system.staging.end_greetings()) return;
  unit::unit_t* player = player_unit_of(system);
  if (!player || !logic::is_corridor_cell(system.floor(), player->cell)) return;
  if (iface) iface->driver()->push(Interface::hud_command::pop_exclamation(*iface, player->cell));
  holds.hold_input(notice_hold);
}

void upkeep_t::command_phase_upkeep(const inputter::state_t& state)
{
  if (!phase.command_phase()) return;
  present_first_view();
  show_condition_icons(state.dt);
}

void upkeep_t::present_first_view()
{
  if (!system.lifecycle.take_first_turn()) return;
  unit::unit_t* player = player_unit_of(system);
  if (system.turns.block().turn_count != 1 || !player) return;
  act::order_list_t orders;
  update_npc_visibility(orders);
  if (orders.empty()) return;
  turn::present_scope_as_orders(orders, *player, std::int32_t(grid_no_of(player->cell)), player->sight_range());
  hub.play(orders);
}

void upkeep_t::show_condition_icons(double seconds)
{
  if (icon_watch_ != system.turns.block().turn_count) {
    icon_watch_ = system.turns.block().turn_count;
    icon_timer_ = 0.0;
    return;
  }
  icon_timer_ += seconds;
  if (!(icon_timer_ > icon_delay)) return;
  icon_timer_ = -std::numeric_limits<double>::infinity();
  hub.play(condition_icon_orders(system));
}

}  // namespace tobiro::battle
