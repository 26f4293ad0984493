/*
 * Changes the battle when a valet joins or a unit leaves the field, and queues the orders that
 * show it. A waiting join runs from join_waiting_valet, which takes the record out of the dungeon
 * section, through join_pending_valet, which draws the race, to bring_valet_into_battle, which
 * spawns the unit. Both departures go through leave_field and then part: the valet is recorded and
 * hidden, the enemy is passed to the defeat presentation. The helper behind places most orders
 * relative to an optional related order.
 */
#include "battle/turn/end/valet_orders.h"

#include <array>
#include <optional>
#include <string>

#include "battle/act/death_orders.h"
#include "battle/act/hud_orders.h"
#include "battle/act/screen_orders.h"
#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/entry_orders.h"
#include "battle/logic/actions/summon_draws.h"
#include "battle/logic/actions/valet_entry.h"
#include "battle/logic/actions/defeat.h"
#include "battle/system/battle_system.h"
#include "battle/turn/end/world_state_ends.h"
#include "battle/turn/orders/discard_orders.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/reserved_unit_orders.h"
#include "battle/turn/orders/staging_orders.h"
#include "battle/turn/views/visibility_orders.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "game_data/bt_param.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t join_kind_in_place = 2;
constexpr std::int32_t effect_join = 35;
constexpr std::int32_t effect_leave = 31;
constexpr std::int32_t joined_turns = 0x7FFF;
constexpr std::uint32_t text_valet_left = 238;
constexpr std::uint32_t text_enemy_left = 239;
// A departing unit is hidden without a death motion: its effect is the
// departure's own.
constexpr std::int32_t hide_without_motion = kNoMotionReason;
constexpr std::int32_t defeat_kind_departure = 6;
constexpr std::uint32_t dark_key = 1;

// Makers never chain: a related order puts the new order behind that
// order's unit, else it waits for everything before it.
template <class order_t>
std::shared_ptr<order_t> behind(std::shared_ptr<order_t> order, const toppable_t* related)
{
  // The ids the maker put in are cleared, so the order is tied to the related order's unit alone.
  if (related) {
    order->unit = related->unit;
    order->units.clear();
    order->chained = true;
    set_after_all(*order, false);
  } else {
    set_after_all(*order, true);
  }
  return order;
}

std::shared_ptr<add_valet_cockpit_t> make_valet_cockpit(const unit::unit_t& valet)
{
  const std::unique_ptr<add_valet_cockpit_so> values = logic::valet_panel(valet);
  auto order = make_order<add_valet_cockpit_t>(valet.id);
  order->valet_id = values->unit_id;
  order->record_id = values->record_id;
  order->level = values->level;
  order->hp = values->hp;
  order->max_hp = values->max_hp;
  order->roster_key = values->roster_key;
  order->entry_flag = values->entry_flag;
  return order;
}

text_t leave_text(const unit::unit_t& unit, std::uint32_t text_id)
{
  bt_message_t message = bt_text_plain(text_id);
  unit::unit_message_name(message, unit);
  return std::make_shared<const std::u16string>(std::move(message.body));
}

// Removes the unit and shows it going: out of its holds, the line, the
// departure's effect.
void leave_field(order_list_t& orders, unit::unit_t& unit, const toppable_t* related, std::uint32_t text_id)
{
  // The unit is taken off the field first but is still read for its name and area below, so the
  // caller must keep it alive.
  logic::remove_from_field(unit.system, unit);
  npc_deactivate_with_link(orders, unit);
  orders.push_back(behind(make_log(nullptr, unit.id, leave_text(unit, text_id)), related));
  auto effect = make_singly(nullptr, unit.id, effect_leave, unit.area());
  effect->delay = 0.0;
  // Waits for everything before it even when there is a related order, so it follows the log line
  // above.
  orders.push_back(behind(std::move(effect), nullptr));
}

std::shared_ptr<dead_to_hide_t> make_hidden_as_dead(const unit::unit_t& unit)
{
  const std::int32_t record = unit.current_record ? unit.current_record->id : 0;
  auto order = make_order<dead_to_hide_t>(unit.id, record, unit.area(), false, false, false, hide_without_motion);
  order->chained = true;
  set_after_all(*order, false);
  return order;
}

// The darkness measured again without the unit that left, shown behind
// the related order's unit when it changed.
void refresh_darkness_after(order_list_t& orders, system_t* system, const toppable_t* related)
{
  // Expects the unit to be off the field already; without a system or with unchanged darkness
  // nothing is queued.
  if (!system) return;
  const turn::darkness_refresh_t refresh = turn::refresh_darkness(*system);
  if (!refresh.changed) return;
  auto dark = make_order<show_dark_t>(related ? related->unit : 0);
  dark->level = refresh.level;
  dark->key = dark_key;
  dark->chained = false;
  set_after_all(*dark, false);
  orders.push_back(std::move(dark));
}

}  // namespace

unit::unit_t* bring_valet_into_battle(system_t& system, order_list_t& orders, std::int32_t race, std::int32_t join_key,
                                      std::optional<horizontal_t<int>> exact, std::int32_t related_race,
                                      const toppable_t* related)
{
  const logic::spawned_valet_t spawned = logic::spawn_valet(system, race, join_key, std::nullopt, exact, related_race);
  // Nothing has been queued yet, so a failed spawn leaves the order list as it was.
  if (!spawned.unit) return nullptr;
  const unit::unit_t& valet = *spawned.unit;
  orders.push_back(behind(make_discard(valet.id, spawned.token), related));
  auto effect = make_singly(nullptr, valet.id, effect_join, valet.area());
  effect->delay = 0.0;
  orders.push_back(behind(std::move(effect), related));
  orders.push_back(behind(make_valet_cockpit(valet), related));
  const text_t text =
      std::make_shared<const std::u16string>(logic::valet_join_text(join_kind_in_place, valet, related_race));
  orders.push_back(behind(make_log(nullptr, valet.id, text), related));
  return spawned.unit.get();
}

unit::unit_t* join_pending_valet(system_t& system, order_list_t& orders, const logic::pending_join_t& pending,
                                 const toppable_t* related)
{
  const data::weighted_ids_t list = data::bt_param_list_without(pending.join_key, pending.related_race);
  // An empty list ends the join before the random stream or the roster is touched.
  if (list.entries.empty()) return nullptr;
  logic::action_stream_t draw = logic::copy_and_advance(logic::pick_stream());
  const std::int32_t race = logic::pick_weighted(list, Xorshift::xorshift32_canonical(draw));
  // The roster entry is written before the spawn and stays written when the spawn fails.
  logic::update_unit_roster_entry(race, pending.triple);
  unit::unit_t* valet =
      bring_valet_into_battle(system, orders, race, pending.join_key, pending.cell, pending.related_race, related);
  // The condition is added only if its record exists; 0x7FFF gives it 32767 turns.
  if (valet && data::find_conditioninf(logic::condition_joined))
    unit::add_condition(*valet, logic::condition_joined, joined_turns);
  return valet;
}

unit::unit_t* join_waiting_valet(system_t& system, order_list_t& orders)
{
  // Looked up through the read accessor first, so that the section is opened for change only when
  // a record waits.
  if (!data::dungeon_section_get().extra_record) return nullptr;
  std::optional<std::array<std::int32_t, 8>>& record = data::dungeon_section_for_change().extra_record;
  // Eight words: the cell, a word the join does not read, the roster
  // triple, the related race and the join key.
  const std::array<std::int32_t, 8> words = *record;
  // The words were copied above and the record is cleared before the join, so it is used up even
  // when no valet comes of it.
  record.reset();
  const logic::pending_join_t pending{{words[0], words[1]}, {words[3], words[4], words[5]}, words[6], words[7]};
  return join_pending_valet(system, orders, pending, nullptr);
}

void npc_deactivate_with_link(order_list_t& orders, unit::unit_t& unit)
{
  // Both directions are released: first the hold on this unit, then the one it has itself.
  if (const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(unit)) release_hold_to_list(orders, *holder);
  release_hold_to_list(orders, unit);
  // Units that are not npc_unit_t only have their holds released.
  if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&unit)) {
    npc->lurking = false;
    turn::visibility_list_t shows(orders);
    npc->show(shows, true);
  }
}

bool valet_leaves_battle(order_list_t& orders, unit::unit_t& unit, const toppable_t* related)
{
  logic::drop_join_condition(unit);
  // Asked before leave_field, while the valet is still on the field.
  const bool darkens = unit.has_passive(info::passive_darkness);
  leave_field(orders, unit, related, text_valet_left);
  logic::store_valet_leave_record(unit);
  orders.push_back(make_hidden_as_dead(unit));
  if (darkens) {
    // The darkness the valet brought goes with it.
    auto dark = make_order<show_dark_t>();
    // Only the key is set and the level keeps its default; refresh_darkness_after may then queue a
    // second order with the measured level.
    dark->key = dark_key;
    orders.push_back(std::move(dark));
  }
  refresh_darkness_after(orders, unit.system, related);
  return true;
}

// Writes to two outputs: the log line and the effect go to orders, the defeat's presentation to
// defeats, so the caller has to deliver both. The result is always true.
bool enemy_leaves_battle(order_list_t& orders, unit::unit_t& unit, const toppable_t* related,
                         logic::order_sink_t& defeats)
{
  leave_field(orders, unit, related, text_enemy_left);
  logic::present_defeat_in_orders(defeats, nullptr, unit, defeat_kind_departure, hide_without_motion, false);
  return true;
}

}  // namespace tobiro::battle::act
