/*
 * Closes a turn at the level of the whole battle and appends the results to the turn's orders.
 * end_of_turn_steps first shows a view refresh left pending, then runs world_steps unless the turn
 * is short or stw is set, and shows the view again if those steps asked for it. view_refresh
 * carries that request: -1 asks, 0 is settled. world_steps tries a spawn, then counts down the
 * alert, the anacoustic state and the reservations.
 */
#include "battle/turn/procedure/world_steps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "battle/act/stage_orders.h"
#include "battle/logic/stage_changes.h"
#include "battle/system/battle_system.h"
#include "battle/turn/orders/turn_end.h"
#include "battle/turn/views/view_scope.h"
#include "battle/turn/procedure/view_scope_action.h"
#include "battle/turn/procedure/world_services.h"
#include "battle/unit/append_conditions.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/records/floor_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::uint8_t record_excluded_from_turns = 0x02;  // flag bit 17 of the record's word at byte 68
constexpr std::int32_t spawn_placement_mode = 4;

// The grid number of the player's top-left cell, -1 off the floor.
std::int32_t player_cell(const unit::unit_t& player)
{
  return static_cast<std::int32_t>(grid_no_of({player.area().left, player.area().top}));
}

// Orders of the world step come after the acting unit's commands when a
// unit is acting, after everything otherwise.
void anchor_after(act::toppable_t& order, const std::shared_ptr<unit::unit_t>& actor)
{
  order.unit = actor ? actor->id : 0;
  order.units.clear();
  act::set_after_all(order, false);
}

// The spawn interval in npc turns: the floor's, stretched by the alert
// and the silence, and halved for a hasted player.
struct spawn_timing_t {
  std::uint32_t turn = 0;
  std::int32_t interval = 1;
};

spawn_timing_t spawn_timing(const system_t& system, const info::floorinf_t& floor, const unit::unit_t* player)
{
  double factor = 1.0;
  if (system.conditions().alert) factor += system.conditions().alert->b;
  if (system.conditions().anacoustic) factor += system.conditions().anacoustic->b;
  // The word is read as signed. A word of 30 with an alert b of 0.5 gives 45; anything under 1
  // becomes 1, so the modulus in spawn_step does not divide by zero.
  const double stretched = static_cast<std::int16_t>(floor.turn_word88) * factor;
  std::int32_t interval = stretched >= 1.0 ? static_cast<std::int32_t>(std::min(stretched, 2147483647.0)) : 1;
  std::uint32_t turn = system.turns.block().npc_turn_count;
  if (player && player->passive_28_27_state() != 0) {
    // Counter and interval are halved together: 30 becomes 15 on a counter running at half speed,
    // so npc turns 30 and 31 both come due.
    turn >>= 1;
    interval = std::max(interval / 2, 1);
  }
  return {turn, interval};
}

// The most units the floor may hold before one more appears; negative when
// none may.
std::int32_t population_limit(const system_t& system, const info::floorinf_t& floor)
{
  // The signed reading matters: 0xFF is -1, and a negative limit forbids spawning.
  const auto lower = static_cast<std::int8_t>(floor.battle_byte86);
  const auto upper = static_cast<std::int8_t>(floor.battle_byte87);
  std::int32_t limit = lower;
  // The stream is drawn from only when the bounds leave a choice; an extra or missing draw would
  // shift the later ones.
  if (lower < upper)
    limit =
        Xorshift::uniform_int_draw32(Xorshift::draw32_t{data::dungeon_section_for_change().stream(1)}, lower, upper);
  // Returned before the bonuses, so an alert cannot turn a floor that allows none into one that
  // does.
  if (limit < 0) return limit;
  if (system.conditions().alert) limit += system.conditions().alert->c;
  if (system.conditions().anacoustic) limit += system.conditions().anacoustic->c;
  return std::max(limit, 0);
}

std::int32_t counted_units(const system_t& system)
{
  std::int32_t count = 0;
  // Fallen units, units without a record and those flagged as excluded take up no room.
  for (const auto& [id, unit] : system.registry.units())
    if (unit && unit->record && !(unit->record->flags70 & record_excluded_from_turns) && unit->hp() >= 1.0) ++count;
  return count;
}

void spawn_step(system_t& system, const unit::unit_t* player, act::order_list_t& orders,
                const std::shared_ptr<unit::unit_t>& actor, std::int32_t& view_refresh)
{
  world_services_t& services = *world_services();
  const info::floorinf_t* floor = system.strata.floor_state().record;
  if (!floor || !services.spawning_enabled(system) || static_cast<std::int16_t>(floor->turn_word88) <= 0) return;
  const spawn_timing_t timing = spawn_timing(system, *floor, player);
  // Checked before the limit so that turns not due cost no random draw.
  if (timing.turn % static_cast<std::uint32_t>(timing.interval) != 0) return;
  const std::int32_t limit = population_limit(system, *floor);
  // With a limit of 5, five counted units still let one more in; six do not.
  if (limit < 0 || counted_units(system) > limit) return;
  const std::vector<std::shared_ptr<battle::unit_t>> made =
      services.spawn_enemies(system, no_position, spawn_placement_mode, 1);
  for (const std::shared_ptr<battle::unit_t>& unit : made) {
    auto order = act::make_order<act::add_unit_actor_t>();
    anchor_after(*order, actor);
    order->source = unit;
    order->cell_x = unit->cell.x;
    order->cell_y = unit->cell.y;
    order->facing = unit->dir;
    order->entry = 1;
    orders.push_back(std::move(order));
  }
  // New units may alter what the player sees, so end_of_turn_steps is asked for another view.
  if (!made.empty()) view_refresh = -1;
}

void world_steps(system_t& system, const unit::unit_t* player, act::order_list_t& orders,
                 const std::weak_ptr<unit::unit_t>& current_actor, std::int32_t& view_refresh)
{
  const std::shared_ptr<unit::unit_t> actor = current_actor.lock();
  // Spawning goes first, so an alert that runs out this turn still affects the interval and the
  // limit.
  spawn_step(system, player, orders, actor, view_refresh);

  if (act::count_down_alert(system, orders, system.conditions().alert))
    for (const auto& [id, unit] : system.registry.units())
      if (auto* enemy = dynamic_cast<unit::enemy_unit_t*>(unit.get())) enemy->ai_memory().queue.clear();

  // Append conditions are reset only while an actor is there, and before the conditions are
  // emitted; the emission happens in both cases.
  if (act::count_down_anacoustic(system, orders, system.conditions().anacoustic)) {
    if (actor) unit::reset_append_conditions();
    act::emit_all_conditions(system, orders);
  }

  world_services()->tick_reservations(system, orders, current_actor);
}

void view_update(unit::unit_t& player, act::order_list_t& orders, const std::weak_ptr<unit::unit_t>& current_actor)
{
  const unit::sight_t sight = player.sight_range();
  const std::int32_t mode = view_mode_of(sight);
  std::vector<std::int32_t> anchors;
  // The update is anchored to the acting unit alone; if that unit is gone the list stays empty.
  if (const std::shared_ptr<unit::unit_t> actor = current_actor.lock()) anchors.push_back(actor->id);
  update_view_scope(
      player, player_cell(player), sight, false, true,
      [&orders](unit::unit_t& unit, std::int32_t range, const scope_token_t& token, bool instant) {
        append_unit_scope_order(orders, unit, range, token, instant);
      },
      [&](logic::scoped_t&& update) { act::flush_stage_changes_group(orders, update, anchors, false, mode, true); });
}

}  // namespace

void end_of_turn_steps(system_t& system, unit::unit_t* player, act::order_list_t& orders,
                       const std::shared_ptr<act::action_t>& player_action,
                       const std::weak_ptr<unit::unit_t>& current_actor, bool short_turn, std::int32_t& view_refresh)
{
  // A refresh that a step asked for shows within the player's action when
  // there is one.
  if (view_refresh == -1 && player) {
    if (player_action)
      update_view_scope_in_action(*player_action, *player, player_cell(*player), player->sight_range(), false, true);
    else
      update_view_scope_orders(orders, *player, player_cell(*player), player->sight_range(), false, true);
    view_refresh = 0;
  }
  // world_steps can set view_refresh to -1 again, which the check below picks up. The reset above
  // keeps a refresh already shown from being made twice.
  if (!short_turn && !system.conditions().stw) world_steps(system, player, orders, current_actor, view_refresh);
  if (view_refresh == -1 && player) {
    view_update(*player, orders, current_actor);
    view_refresh = 0;
  }
}

}  // namespace tobiro::battle::turn
