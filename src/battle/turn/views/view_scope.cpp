/*
 * Decides how the player's view is refreshed and hands the result to callbacks, so the same logic
 * serves an order list or a running action. With limited sight in a room, update_view_scope drops
 * the distance token and turns to the room; otherwise it keeps a token holding the sight range and
 * records everything sighted. The token lives in the player's pc, and giving it up ends the
 * distance view. The remaining functions wrap tokens and updates as orders.
 */
#include "battle/turn/views/view_scope.h"

#include <utility>

#include "battle/act/screen_orders.h"
#include "battle/logic/stage_changes.h"
#include "battle/system/battle_system.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/unit_base.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<view_recorder_t>& view_recorder() { return null_object_slot<view_recorder_t, null_view_recorder_t>(); }
const slot_listing listed_view_recorder{view_recorder};

std::int32_t view_mode_of(const unit::sight_t& sight) { return sight.unlimited ? 1 : 2; }

namespace {

std::int32_t room_of_cell(const system_t& system, std::int32_t cell)
{
  const stratum::implement_t* floor = system.floor();
  // No floor or a negative cell reads as being in no room, which leads to the distance view.
  if (!floor || cell < 0) return -1;
  return floor->room_of(stratum::grid_no(cell));
}

std::shared_ptr<act::scope_t> make_scope_order(std::int32_t unit, const scope_token_t& token)
{
  auto order = act::make_order<act::scope_t>();
  order->unit = unit;
  // Only a weak reference: the order must not keep the view alive once the token is given up.
  order->owner = std::weak_ptr<void>(token);
  order->scope_flag = true;
  return order;
}

}  // namespace

void update_view_scope(unit::unit_t& player, std::int32_t cell, const unit::sight_t& sight, bool instant, bool forced,
                       const scope_token_callback_t& on_token, const view_consumer_t& consume)
{
  system_t* system = player.system;
  if (!system) return;
  if (!player.pc) player.pc = std::make_shared<logic::pc_t>();
  scope_token_t& token = player.pc->scope_token;
  view_recorder_t& recorder = *view_recorder();
  const std::int32_t room = room_of_cell(*system, cell);

  logic::scoped_t update;
  update.shown_state = &recorder.marker_state(player);
  // The update keeps a given-up token alive until its orders are made, so
  // the stage's distance view ends only with them.
  const auto give_up_token = [&] { update.discards.push_back(std::exchange(token, nullptr)); };
  // A token of 3 with a sight of now 5 is given up here, and the distance branch below makes a new
  // one.
  if (token && *token != static_cast<std::uint32_t>(sight.cells)) give_up_token();

  if (!sight.unlimited && room != -1) {
    const bool had_token = token != nullptr;
    if (had_token) give_up_token();
    // With no token left and neither instant nor forced, nothing is recorded, though the consumer
    // still runs. forced_visible is emptied as it is handed over, so it counts for one recording.
    if (had_token || instant || forced)
      recorder.note_room(*system, player, sight.cells, std::exchange(player.pc->forced_visible, {}), room, update);
  } else {
    // The scope order is made only along with a new token; later calls just record what is
    // sighted.
    if (!token) {
      token = std::make_shared<std::uint32_t>(static_cast<std::uint32_t>(sight.cells));
      on_token(player, sight.cells, token, instant);
    }
    recorder.note_all_sighted(*system, player, sight.cells, update);
  }
  consume(std::move(update));
}

void append_scope_order(act::order_list_t& orders, unit::unit_t& unit, std::int32_t /*range*/,
                        const scope_token_t& token, bool instant)
{
  // Only an instant order names the unit here; append_unit_scope_order names it in both cases.
  auto order = make_scope_order(instant ? unit.id : 0, token);
  act::set_after_all(*order, !instant);
  orders.push_back(std::move(order));
}

void append_unit_scope_order(act::order_list_t& orders, unit::unit_t& unit, std::int32_t /*range*/,
                             const scope_token_t& token, bool instant)
{
  auto order = make_scope_order(unit.id, token);
  act::set_after_all(*order, !instant);
  orders.push_back(std::move(order));
}

void update_view_scope_orders(act::order_list_t& orders, unit::unit_t& player, std::int32_t cell,
                              const unit::sight_t& sight, bool instant, bool forced)
{
  const std::int32_t mode = view_mode_of(sight);
  update_view_scope(
      player, cell, sight, instant, forced,
      [&orders](unit::unit_t& unit, std::int32_t range, const scope_token_t& token, bool now) {
        append_scope_order(orders, unit, range, token, now);
      },
      [&](logic::scoped_t&& update) {
        act::flush_stage_changes_group(orders, update, {player.id}, instant, mode, forced);
      });
}

}  // namespace tobiro::battle::turn
