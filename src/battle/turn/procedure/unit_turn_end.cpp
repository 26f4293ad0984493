/*
 * Runs the end of a unit's turn and turns the HP it gains or loses into orders. end_player_turn
 * and valet_turn_end mark the turn as ended, run down conditions, then collect HP changes in one
 * tally. Lasting effects are booked first; regeneration and starvation go through the unit's
 * accumulator, from which only whole HP reach the tally. present_and_handle shows the tally and,
 * when that reports a fall, handles the death. Hunger is kept on the party, drains TP and belongs
 * to the player's turn end alone.
 */
#include "battle/turn/procedure/unit_turn_end.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "battle/act/hud_orders.h"
#include "battle/act/stage_orders.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/passive_visitors.h"
#include "battle/system/battle_system.h"
#include "battle/turn/procedure/turn_conditions.h"
#include "battle/turn/end/turn_end_group.h"
#include "battle/turn/end/turn_end_hp.h"
#include "battle/turn/end/turn_end_services.h"
#include "battle/turn/end/world_state_ends.h"
#include "battle/turn/orders/discard_orders.h"
#include "battle/turn/end/valet_orders.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "game_data/bt_config.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/saturate.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle::turn {

namespace {

constexpr std::int32_t trigger_hungry = 147;
constexpr std::int32_t speech_hungry = 33;
constexpr std::int32_t speech_starving = 34;
constexpr std::int32_t cause_starvation = 4;
constexpr std::int32_t trap_record_type = 4;
constexpr std::uint32_t floor_losses_at_most_1 = 0x10;
constexpr std::uint32_t floor_no_hunger = 0x20;
constexpr std::int32_t all_sources = 3;
constexpr std::int32_t floor_objects_only = 2;

bool battle_decided() { return data::result_section_get().latest_result != -1; }

std::uint32_t floor_flags(const unit::unit_t& unit)
{
  return unit.system ? unit.system->strata.floor_state().record_flags : 0;
}

std::int32_t saturated(double value)
{
  // The negated comparison also catches NaN, which becomes INT_MIN like values below the range,
  // since converting either to int32 directly is undefined.
  if (!(value >= -2147483648.0)) return value > 0.0 ? INT_MAX : INT_MIN;
  return value > 2147483647.0 ? INT_MAX : std::int32_t(value);
}

// The whole HP the accumulator holds, booked in the tally; `pop_up` shows
// a loss as a number over the unit.
void take_whole_hp(unit::unit_t& unit, turn_end_hp_t& tally, bool pop_up)
{
  std::int32_t d = unit.general_take_whole();
  if (d == 0) return;
  if ((floor_flags(unit) & floor_losses_at_most_1) && d < -1) d = -1;
  tally.total = data::saturating_add(tally.total, d);
  // Gains stop here: they change the total but set no cause and show no number of their own.
  if (d >= 0) return;
  if (tally.cause == -1) tally.cause = cause_starvation;
  if (pop_up) tally.changes.push_back(d);
}

void speak(act::order_list_t& orders, unit::unit_t& unit, std::int32_t kind)
{
  auto order = act::make_order<act::speak_t>(unit.id);
  act::set_after_all(*order, true);
  auto lines = std::make_shared<std::vector<Interface::voice_candidate_t>>();
  for (const action_entry_t& entry : unit.action_entries(kind))
    lines->push_back({entry.record_id, entry.zero, entry.kind});
  order->voices = std::move(lines);
  orders.push_back(std::move(order));
}

void apply_hunger_records(const unit::unit_t& unit, std::int32_t& step)
{
  // target1 is added once per count, then target2 serves as a lower bound after each record, so
  // the order of records can matter. A step of 20 with target1 -5, count 2 and target2 15 falls to
  // 10 and is lifted to 15.
  for (const auto& [record, count] : unit.passive_entries(info::passive_hunger_step))
    step = std::max(data::saturating_add(step, saturated(double(record->target1) * count)), record->target2);
}

// The TP hunger eats: every btConfig-111 of hunger costs one TP, with the
// party's complaints as TP runs low.
void hunger_step(act::order_list_t& orders, unit::unit_t& player)
{
  system_t& system = *player.system;
  std::int32_t step = data::bt_config_int_or(data::config_hunger_step, 20);
  bool met = false;
  for (const std::weak_ptr<unit_t>& weak : system.rewards.flagged_units()) {
    const auto unit = std::dynamic_pointer_cast<unit::unit_t>(weak.lock());
    if (!unit || unit->hp() < 1.0) continue;
    met = true;
    apply_hunger_records(*unit, step);
  }
  // The bonus is added once however many such units were met, and before the player's own records,
  // whose lower bounds thus apply to the sum.
  if (met) step = data::saturating_add(step, data::bt_config_int_or(data::config_hunger_step_bonus, 10));
  apply_hunger_records(player, step);
  system.party.set_hunger(data::saturating_add(system.party.hunger(), step));
  // With a plain step of 20 and a threshold of 200, the tenth step costs a TP. The reset below
  // drops any excess, so 190 plus 30 also starts again from 0.
  if (system.party.hunger() < data::bt_config_int_or(data::config_hunger_threshold, 200)) return;
  system.party.set_hunger(0);
  const std::int32_t old_tp = unit::party_tp();
  unit::set_party_tp(old_tp - 1);
  const std::int32_t new_tp = unit::party_tp();
  auto change = act::make_order<act::change_tp_t>(player.id);
  act::set_after_all(*change, true);
  change->tp = unit::party_tp_raw();
  change->tp_max = unit::tp_limit();
  orders.push_back(std::move(change));
  // Each branch fires on the crossing, not on each turn spent low: 21 to 20 and 11 to 10 bring the
  // hungry speech, 1 to 0 the starving one. Only the drop to 20 also triggers the passive.
  if (new_tp <= 0 && old_tp >= 1) {
    speak(orders, player, speech_starving);
  } else if (new_tp >= 1 && new_tp <= 10 && old_tp >= 11) {
    speak(orders, player, speech_hungry);
  } else if (new_tp >= 11 && new_tp <= 20 && old_tp >= 21) {
    turn_end_services()->trigger_passive(player, trigger_hungry);
    speak(orders, player, speech_hungry);
  }
}

void hunger_and_regeneration(act::order_list_t& orders, unit::unit_t& player, turn_end_hp_t& tally, bool ended_before)
{
  system_t& system = *player.system;
  // A negative level is raised to 1 both in the running conditions and in the stored value, and
  // this turn end then skips hunger and regeneration.
  if (system.conditions().level < 0) {
    system.conditions().level = 1;
    data::set_integer_value(data::condition_level_entry, 1);
    system.party.set_hunger(0);
    return;
  }
  if (!ended_before || player.has_passive(info::passive_no_regeneration) || player.hp() < 1.0) return;
  // NaN marks a base not yet set; one that an earlier step put in the tally is kept.
  if (std::isnan(tally.base_hp)) tally.base_hp = player.max_hp();
  // The inner max keeps the upper bound at 0 or more, because std::clamp needs its bounds in
  // order.
  const std::int32_t tp =
      std::clamp(unit::party_tp_raw(), 0, std::max(data::bt_config_int_or(data::config_tp_limit, 1), 0));
  // Must be compared before the next line overwrites the remembered value.
  const bool tp_rose = system.party.tp_at_turn_end() < tp;
  system.party.set_tp_at_turn_end(tp);
  double factor = 0.0;
  if (unit::party_tp() < 1) {
    // If the raw TP rose while party_tp is still below 1, the turn neither starves the player nor
    // resets hunger.
    if (!tp_rose) {
      system.party.set_hunger(0);
      factor += 1.0;
    }
  } else {
    // A rise in TP clears hunger instead of adding to it. Regeneration follows in either case,
    // even when hunger_step just took the last TP; starvation can then begin only at a later turn
    // end.
    if (tp_rose)
      system.party.set_hunger(0);
    else if (!(floor_flags(player) & floor_no_hunger))
      hunger_step(orders, player);
    regenerate(player, tally.base_hp);
  }
  if (factor > 0.0) starve(player, tally.base_hp, factor);
  take_whole_hp(player, tally, true);
}

// A loss and an equal gain leave a total of 0 but still a number to show, so both fields are
// checked.
bool holds_change(const turn_end_hp_t& tally) { return tally.total != 0 || !tally.changes.empty(); }

// Presents the tally; a unit that fell lets go of its holds and its death
// is handled.
void present_and_handle(act::order_list_t& orders, unit::unit_t& unit, turn_end_hp_t& tally, unit::unit_t* related)
{
  if (!present_turn_end_hp(orders, unit, tally, related)) return;
  act::npc_deactivate_with_link(orders, unit);
  turn_end_services()->handle_death(orders, unit, related, tally.cause, tally.cause_detail);
}

}  // namespace

void regenerate(unit::unit_t& unit, double base_hp)
{
  const double base = data::bt_config_int_or(data::config_regeneration_base, 200);
  const double k = data::bt_config_double_or(data::config_regeneration_level_factor, 1.0);
  const double m = data::bt_config_double_or(data::config_regeneration_share, 0.5);
  // With the defaults, level 50 gives (200 - 50) * 0.5 = 75, and a base of 300 HP adds 22500 to
  // the accumulator. A negative sum is cut off at 0 below, so a high level ends regeneration but
  // costs no HP.
  double x = (base - unit.level() * k) * m;
  for (const auto& [record, count] : unit.passive_entries(info::passive_regeneration))
    if (record->addend > 0.0f) x += double(record->addend) * count;
  unit.general_add(saturated(std::trunc(std::max(0.0, x) * base_hp)));
}

void starve(unit::unit_t& unit, double base_hp, double factor)
{
  // With the default rate, 300 base HP and a factor of 1 this adds -15000 to the accumulator.
  unit.general_add(saturated(
      std::trunc(data::bt_config_double_or(data::config_starvation_rate, 0.05) * base_hp * -1000.0 * factor)));
}

void lay_traps(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related)
{
  if (!unit.system) return;
  system_t& system = *unit.system;
  if (!unit.has_passive(info::passive_traps)) {
    // 0 stands for not armed, so a unit that regains the passive has to wait out an interval
    // again.
    system.party.set_trap_turn(0);
    return;
  }
  const std::int64_t turn = system.turns.block().turn_count;
  if (turn < system.party.trap_turn()) return;
  std::int32_t traps = 0;
  for (const auto& [key, object] : system.registry.lowers())
    if (object && object->record && object->record->type == trap_record_type) ++traps;
  std::int32_t added = 0;
  std::int32_t interval = INT_MAX;
  unit.passive_query(info::passive_traps, logic::item_allowance_t{traps, added, interval});
  // An unarmed passive passes the turn check above but lays nothing yet. Found at turn 12 with an
  // interval of 5 it only books turn 17; the turn end at 17 lays traps and books 22.
  if (added > 0 && system.party.trap_turn() != 0) {
    auto token = std::make_shared<int>(0);
    system.population.add_traps(nullptr, added, {.exclude_pits = true, .filtered = true}, token);
    std::shared_ptr<act::discard_t> keep = act::make_discard(related ? related->id : 0, token);
    if (related) act::set_after_all(*keep, false);
    orders.push_back(std::move(keep));
  }
  // A turn number near the end of its range keeps the traps due at the
  // last turn instead of wrapping to a turn long past.
  const std::int64_t next = turn + std::max(interval, 1);
  system.party.set_trap_turn(std::int32_t(std::min<std::int64_t>(next, INT_MAX)));
}

void end_player_turn(act::order_list_t& orders, unit::unit_t& player, unit::unit_t* related)
{
  if (battle_decided() || !player.system) return;
  logic::log_t& memory = logic::battle_memory(player);
  // Read before it is set: at the unit's first turn end it is false, which holds back chain_step,
  // hunger and regeneration.
  const bool ended_before = memory.has_ended_turn;
  memory.has_ended_turn = true;
  advance_turn_conditions(orders, player, related, false);
  end_time_stop(orders, player, related);
  end_loss(orders, player, related);
  lay_traps(orders, player, related);
  turn_end_services_t& services = *turn_end_services();
  const bool dp_in_use = services.dp_step(orders, player, related);
  turn_end_hp_t tally;
  turn_end_hp_effects(orders, player, related, tally, 0, all_sources, false);
  if (ended_before && !dp_in_use) services.chain_step(orders, player);
  hunger_and_regeneration(orders, player, tally, ended_before);
  if (!holds_change(tally)) return;
  // Blocked healing clears only a net gain; losses already listed in changes remain to be shown,
  // which is why holds_change is asked again.
  if ((player.system->conditions().level != 0 || player.has_passive(info::passive_no_healing)) && tally.total > 0)
    tally.total = 0;
  if (holds_change(tally)) present_and_handle(orders, player, tally, related);
}

void valet_turn_end(act::order_list_t& orders, unit::unit_t& valet, unit::unit_t* related, std::int32_t cycle,
                    bool full)
{
  if (battle_decided()) return;
  turn_end_hp_t tally;
  if (full) {
    logic::log_t& memory = logic::battle_memory(valet);
    const bool ended_before = memory.has_ended_turn;
    memory.has_ended_turn = true;
    if (auto* npc = dynamic_cast<unit::npc_unit_t*>(&valet)) {
      update_visibility_orders(orders, *npc, false);
    }
    advance_turn_conditions(orders, valet, related, false);
    turn_end_hp_effects(orders, valet, related, tally, cycle, all_sources, false);
    // A valet's turn end has no hunger or starvation; regeneration needs raw party TP above 0.
    // Whole losses go into the total without a number of their own.
    if (ended_before && !valet.has_passive(info::passive_no_regeneration) && valet.hp() >= 1.0) {
      if (std::isnan(tally.base_hp)) tally.base_hp = valet.max_hp();
      if (unit::party_tp_raw() > 0) regenerate(valet, tally.base_hp);
      take_whole_hp(valet, tally, false);
    }
  } else {
    turn_end_hp_effects(orders, valet, related, tally, cycle, all_sources, false);
  }
  if (holds_change(tally)) present_and_handle(orders, valet, tally, related);
}

void slowed_turn_end_hp(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, bool skip)
{
  turn_end_hp_t tally;
  turn_end_hp_effects(orders, unit, related, tally, 2, floor_objects_only, skip);
  if (holds_change(tally)) present_and_handle(orders, unit, tally, related);
}

}  // namespace tobiro::battle::turn
