// The end of a battle's set-up: the player arrives on its cell, and the
// arrival has played before the script goes on.
#include "battle/act/run_orders.h"
#include "battle/controller/main.h"
#include "battle/logic/actions/action_serial.h"
#include "battle/stage/stage_interface.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/unit_base.h"
#include "dungeon/grid.h"
#include "runtime/driver.h"

namespace tobiro::battle {

namespace {

constexpr double arrival_drive_step = 0.5;
// Bounds the drive of a presentation that never ends.
constexpr int arrival_drive_limit = 1000;

void drive_until_idle(Interface::interface_t& iface)
{
  for (int i = 0; i < arrival_drive_limit; ++i) {
    const bool first = iface.first_driver()->drive_once(arrival_drive_step);
    const bool second = iface.driver()->drive_once(arrival_drive_step);
    if (!first && !second) return;
  }
}

}  // namespace

void main_maker_t::prepare(system_t& system)
{
  if (!system.lifecycle.preparing()) return;
  system.lifecycle.drop_preparation_token();
  auto* player = dynamic_cast<unit::unit_t*>(system.player_unit().get());
  if (!player) return;
  logic::take_action_serial();
  act::order_list_t orders;
  turn::player_step_orders(orders, *player, std::int32_t(grid_no_of(player->cell)), -1, false, true);
  if (orders.empty()) return;
  Interface::interface_t* iface = stage_interface_of(system);
  act::run_orders(iface, orders);
  if (iface) drive_until_idle(*iface);
}

}  // namespace tobiro::battle
