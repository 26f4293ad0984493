/*
 * Changes the battle's state at the end of a turn and appends the orders that show it. Counters,
 * countdowns and the maps of units and floor objects are altered at once, while the screen follows
 * when the orders play. The console's defeat combines these steps: it purges the traps, then takes
 * enemies out of the unit map one by one, queuing a death order and reporting each full unit to
 * the defeat sink. The guard writes through pointers, so the system and the order list must
 * outlive it.
 */
#include "battle/turn/orders/turn_end.h"

#include <iterator>

#include "battle/act/death_orders.h"
#include "battle/logic/actions/defeat.h"
#include "battle/system/battle_system.h"
#include "battle/turn/orders/log_orders.h"
#include "battle/turn/orders/staging_orders.h"
#include "battle/unit/unit_base.h"
#include "game_data/records/unit_records.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::act {

namespace {

constexpr std::int32_t kTrapRecordType = 4;
constexpr std::uint32_t kBossMark = 0x200;
constexpr std::int32_t kDepartureReason = 6;
constexpr std::int32_t kPassive95 = 95;
constexpr std::uint32_t kAlertEndText = 149;
constexpr std::uint32_t kAnacousticEndText = 263;

// A countdown of 2 drops to 1 and the state goes on; the next call drops it to 0 and ends it. A
// stored value of 0 or less also ends at the next call, and an empty countdown does nothing.
template <class state_order_t>
bool count_down(system_t& system, order_list_t& orders, std::optional<condition_record_t>& countdown,
                std::uint32_t text_id)
{
  if (!countdown) return false;
  if (--countdown->a >= 1) return false;
  // Emptying the countdown makes later calls return false, so the end is shown once.
  countdown.reset();
  const std::int32_t player = system.player_unit_id();
  auto state = make_order<state_order_t>();
  join_units(*state, nullptr, player, true);
  state->on = false;
  orders.push_back(std::move(state));
  const bt_message_t text = bt_text_plain(text_id);
  // The state is switched off even when the text is empty; only the log line is left out.
  if (!text.body.empty())
    orders.push_back(make_log(nullptr, player, std::make_shared<const std::u16string>(text.body)));
  return true;
}

// The first enemy of the map, in key order, with the boss mark as asked.
std::shared_ptr<battle::unit_t> first_enemy(system_t& system, bool boss)
{
  for (const auto& [id, unit] : system.registry.units())
    if (unit && unit->type == unit_type_enemy && ((unit->type_word() & kBossMark) != 0) == boss) return unit;
  return nullptr;
}

void defeat_each(system_t& system, order_list_t& orders, logic::order_sink_t& defeats, bool boss, std::int32_t reason)
{
  // The search starts afresh after each erase, so no iterator into the changed map is kept. The
  // bound is the map's size at the start: with 5 units at most 5 rounds run, even if the defeat
  // step puts one back.
  for (std::size_t left = system.registry.units().size(); left > 0; --left) {
    const std::shared_ptr<battle::unit_t> enemy = first_enemy(system, boss);
    if (!enemy) return;
    // The unit leaves the map before its defeat is presented, so the next search does not find it
    // again; the local shared pointer keeps it alive until the round ends.
    system.registry.units().erase(enemy->id);
    auto death = make_order<dead_anime_t>(enemy->id, 0.0);
    set_after_all(*death, false);
    orders.push_back(std::move(death));
    // An enemy that is not a full unit still leaves the map and gets its death order, but no
    // defeat is presented for it.
    if (auto* defeated = dynamic_cast<unit::unit_t*>(enemy.get()))
      logic::present_defeat_in_orders(defeats, nullptr, *defeated, reason, 0, false);
  }
}

}  // namespace

// The two flags are independent and are read only here, so the procedure may set them at any point
// before the guard goes. The end order comes last, behind everything the procedure queued.
turn_end_guard_t::~turn_end_guard_t()
{
  if (count_turn) ++system->turns.block().turn_count;
  if (count_npc_turn) {
    ++system->turns.block().npc_turn_count;
    // The player's last command is cleared only after an enemy turn, and only when there is a
    // player unit with its `pc` part.
    if (auto* player = dynamic_cast<unit::unit_t*>(system->player_unit().get()); player && player->pc)
      player->pc->last_command = {};
  }
  auto end = make_order<turnend_t>();
  end->pc_turn = count_turn;
  end->reset_move = count_npc_turn;
  orders->push_back(std::move(end));
}

bool count_down_alert(system_t& system, order_list_t& orders, std::optional<condition_record_t>& countdown)
{
  return count_down<show_alert_t>(system, orders, countdown, kAlertEndText);
}

bool count_down_anacoustic(system_t& system, order_list_t& orders, std::optional<condition_record_t>& countdown)
{
  return count_down<show_anacoustic_t>(system, orders, countdown, kAnacousticEndText);
}

std::vector<std::int32_t> purge_kind4_floor_objects(system_t& system)
{
  std::vector<std::int32_t> removed;
  for (auto it = system.registry.lowers().begin(); it != system.registry.lowers().end();) {
    const std::shared_ptr<lower_t>& object = it->second;
    if (object && object->record && object->record->type == kTrapRecordType) {
      // The id is taken before the erase because `object` refers to the map's own entry, which the
      // erase destroys.
      removed.push_back(object->id);
      it = system.registry.lowers().erase(it);
    } else {
      ++it;
    }
  }
  // The change is counted once for the whole purge, and not at all when nothing was removed.
  if (!removed.empty()) system.registry.count_lower_change();
  return removed;
}

void emit_purged_floor_objects(order_list_t& orders, system_t& system)
{
  for (const std::int32_t id : purge_kind4_floor_objects(system)) orders.push_back(make_del_unit_actor(id, 0.0));
}

std::shared_ptr<actor_condition_t> make_conditions_of(battle::unit_t& unit, const unit_group_t* group)
{
  std::vector<std::int32_t> conditions;
  std::vector<Interface::aura_spec_t> passives;
  if (auto* full = dynamic_cast<unit::unit_t*>(&unit)) {
    // The caches go first so that the lists below are worked out from the unit's present
    // conditions.
    full->drop_caches();
    conditions = full->sorted_passive32_values();
    if (full->has_passive(kPassive95))
      for (const auto& entry : full->passive95_list()) passives.push_back({entry.value, entry.first, entry.second});
  }
  // A unit that is not a full unit gets an order with two empty lists.
  return make_actor_condition(group, unit.id, std::move(conditions), std::move(passives));
}

void emit_all_conditions(system_t& system, order_list_t& orders)
{
  for (const auto& [id, unit] : system.registry.units())
    if (unit) orders.push_back(make_conditions_of(*unit));
}

order_list_t defeat_all_enemies(system_t& system, logic::order_sink_t& defeats)
{
  order_list_t orders;
  // The traps go first, so their actor removals stand ahead of the deaths in the list.
  emit_purged_floor_objects(orders, system);
  defeat_each(system, orders, defeats, false, kDepartureReason);
  defeat_each(system, orders, defeats, true, 0);
  return orders;
}

}  // namespace tobiro::battle::act
