/*
 * Settles what follows when a unit falls. on_defeat marks the kill, hands out experience, money,
 * DP and drops, and last grants the conditions of the unit's passive; it reports results through
 * callbacks, so the same rules serve an action and separate orders. on_defeat_in_use is a shorter
 * course that builds its own callbacks and adds bonuses for several hits. record_player_defeat
 * writes the player's own defeat into the result record, and the functions after it handle units
 * and valets that leave.
 */
#include "battle/logic/actions/defeat.h"

#include <algorithm>
#include <array>
#include <map>

#include "battle/logic/actions/condition_granting.h"
#include "battle/logic/dp_changes.h"
#include "battle/logic/actions/experience.h"
#include "battle/logic/passive_visitors.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/unit_view.h"
#include "battle/system/battle_system.h"
#include "battle/system/lower_objects.h"
#include "battle/system/record_in_effect.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/message_names.h"
#include "battle/unit/valet_unit.h"
#include "dungeon/grid.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/saturate.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::uint32_t bit(int n) { return 1u << n; }
constexpr std::uint32_t strong_bits = bit(10) | bit(2) | bit(3);

std::int32_t record_id_of(const battle::unit_t& unit)
{
  const info::unitinf_t* record = record_in_effect(unit);
  return record ? record->id : 0;
}

std::u16string unit_line(std::uint32_t text, const battle::unit_t& unit, std::int32_t number)
{
  bt_message_t message = bt_text_plain(text);
  unit::unit_message_name(message, unit);
  return bt_message_put_num(message, number).body;
}

// The race's name is coloured; the number never is.
std::u16string race_line(std::uint32_t text, std::int32_t race, std::int32_t number)
{
  bt_message_t message = bt_text_plain(text);
  bt_message_put_unit(message, static_cast<std::uint32_t>(race));
  return bt_message_put_num(message, number).body;
}

// The right and bottom edges are exclusive: 4 to 7 covers cells 4, 5 and 6 and gives 5. An even
// width takes the lower middle, so 4 to 6 gives 4.
horizontal_t<int> centre_cell(const h_rect_t<int>& area)
{
  return {(area.left + area.right - 1) / 2, (area.top + area.bottom - 1) / 2};
}

const battle::unit_t* player_in(const battle::unit_t& unit)
{
  return unit.system ? unit.system->player_unit().get() : nullptr;
}

// A defeat's worth, times the sum of the player's experience factors when
// it holds any.
std::int32_t worth_to_player(const battle::unit_t& defeated, std::int32_t worth)
{
  const auto* player = dynamic_cast<const unit::unit_t*>(player_in(defeated));
  if (worth <= 0 || !player || !player->has_passive(info::passive_experience_factor)) return worth;
  // The factors are summed from 0, not added to 1: a worth of 10 with factors 1.5 and 0.25 gives
  // 17.5, cut to 17.
  double factor = 0.0;
  player->passive_query(info::passive_experience_factor, first_real_sum_t{factor});
  return data::saturate_trunc<std::int32_t>(worth * factor, 0);
}

void drop_item(unit::unit_t& defeated, const data::item_t& item, std::int32_t kind, const defeat_callbacks_t& callbacks)
{
  if (item.id == 0 || !item.record || !defeated.system) return;
  system_t& system = *defeated.system;
  const battle::unit_t* player = system.player_unit().get();
  // Without a player the search leans on the defeated unit's own cell, and when no free cell is
  // found the item goes to the top left cell of its area. The callback runs only if add_item
  // returned a floor object.
  const horizontal_t<int> near_player = player ? player->cell : defeated.cell;
  const horizontal_t<int> cell =
      system.parts.turn_code->find_free_cell(*item.record, defeated.cell, defeated.dir, near_player)
          .value_or(horizontal_t<int>{defeated.area().left, defeated.area().top});
  if (std::shared_ptr<lower_t> floor_object = system.population.add_item(*item.record, cell, kind, item))
    callbacks.drop(defeated, floor_object);
}

void drop_pending(unit::unit_t& defeated, const defeat_callbacks_t& callbacks)
{
  auto* enemy = dynamic_cast<unit::enemy_unit_t*>(&defeated);
  if (!enemy) return;
  for (const data::item_t& item : enemy->take_queue()) drop_item(defeated, item, 5, callbacks);
}

// One roll of the battle for points on the floor: each success leaves a
// point at the cell.
void roll_floor_points(std::int32_t k, bool in_use, horizontal_t<int> pos)
{
  const reward_roll_t roll = rule_hooks()->reward_roll(k, nullptr, in_use);
  if (roll.result == 0) return;
  data::dung2_t& dung2 = data::dung2_object();
  // The same cell is queued once per point: a count of 3 leaves three equal entries.
  for (std::int32_t i = 0; i < roll.count; ++i) dung2.queue.push_back(static_cast<std::int32_t>(grid_no_of(pos)));
}

void floor_rewards(unit::unit_t& defeated)
{
  if ((defeated.type_word() & (bit(8) | strong_bits)) == 0) return;
  const std::int32_t k = (defeated.type_word() & strong_bits) ? 1 : 0;
  const battle::unit_t* player = player_in(defeated);
  const horizontal_t<int> pos = centre_cell(player ? player->footprint() : defeated.area());
  data::dung2_t& dung2 = data::dung2_object();
  // A non-zero answer from the hook takes the place of the random roll, so a defeat yields one or
  // the other.
  if (const std::int32_t v = rule_hooks()->defeat_hook(defeated.record ? defeated.record->id : 0, k)) {
    dung2.pairs.emplace_back(v, static_cast<std::uint32_t>(grid_no_of(pos)));
    return;
  }
  roll_floor_points(k, false, pos);
}

// The DP a defeat earns: for computer-controlled units beaten by the party
// or by nothing, unless the skill or the unit's record says otherwise.
void defeat_dp(const battle::unit_t* source, const unit::unit_t& defeated, const info::skillinf_t* skill,
               const defeat_callbacks_t& callbacks)
{
  if (skill && (skill->flags82 & 0x01)) return;
  if ((defeated.type_word() & 0xFF00) == 0) return;
  if (source && (source->type_word() & 0xFF) == 0) return;
  const info::unitinf_t* record = record_in_effect(defeated);
  if (record && ((record->flags69 & 0x40) || (record->flags70 & 0x02))) return;
  // Strength is tested first, so group_defeat is not even asked for a strong unit. A gain of 0 is
  // not reported.
  const std::int32_t key = (defeated.type_word() & strong_bits) ? 49 : rule_hooks()->group_defeat(defeated) ? 50 : 48;
  if (const std::int32_t gained = rule_hooks()->dp_gain(key)) callbacks.dp(gained);
}

}  // namespace

// The callbacks hold references to the orders and the defeated unit and must not outlive either.
// Inside an action the naming list stays empty; outside it a line carries a unit's id.
defeat_callbacks_t defeat_presentation_callbacks(order_sink_t& orders, const unit::unit_t& defeated, bool in_action)
{
  const auto naming = [in_action](const battle::unit_t& unit) {
    return in_action ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{unit.id};
  };
  defeat_callbacks_t c;
  // A zero amount shows nothing.
  c.experience = [&orders, naming](const unit::unit_t& unit, const battle::unit_t*, std::int32_t amount) {
    if (amount != 0) orders.log_line(unit_line(20, unit, amount), naming(unit));
  };
  c.reward_roll = [&orders, naming](std::int32_t race, const unit::unit_t& unit, std::int32_t count) {
    if (count != 0) orders.log_line(race_line(203, race, count), naming(unit));
  };
  c.money = [&orders, naming](const unit::unit_t& unit, std::int32_t amount) {
    if (amount != 0) orders.log_line(unit_line(224, unit, amount), naming(unit));
  };
  c.dp = [&orders, &defeated, in_action](std::int32_t gain) {
    const battle::unit_t* player = player_in(defeated);
    if (in_action)
      add_dp_to_action(orders, player, float(gain));
    else if (player)
      add_dp_to_orders(float(gain), orders, {player->id});
  };
  c.level = [&orders](const unit::unit_t& unit, const battle::unit_t*, const info::level_result_t& result, std::int32_t,
                      bool flag) { present_level_up(orders, unit, result, flag ? 1 : 0); };
  c.drop = [&orders](const unit::unit_t& unit, const std::shared_ptr<lower_t>& floor_object) {
    orders.drop(unit.id, floor_object);
  };
  c.conditions = [&orders, naming](const unit::unit_t& d, const unit::unit_t& affected,
                                   const std::vector<const info::conditioninf_t*>& granted,
                                   const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after) {
    present_granted_conditions(orders, naming(d), affected, granted, before, after);
  };
  c.passive131 = [&orders] { orders.show_dark(); };
  return c;
}

void on_defeat(const battle::unit_t* source, unit::unit_t& defeated, const info::skillinf_t* skill, std::int32_t kind,
               const defeat_callbacks_t& callbacks)
{
  rule_hooks_t& hooks = *rule_hooks();
  // This comes before the object check, so a unit with the object flag still triggers the callback
  // but goes through nothing else.
  if (defeated.has_passive(info::passive_darkness)) callbacks.passive131();
  if (has_object_flag(defeated)) return;
  const std::uint32_t type = defeated.type_word();
  if ((type & bit(9)) || hooks.floor_mode() == 5) {
    // Both coordinates are stored 2 lower than the cell: a unit falling at (10, 7) leaves 8 and 5.
    data::set_integer_value(data::defeat_x_entry, defeated.cell.x - 2);
    data::set_integer_value(data::defeat_y_entry, defeated.cell.y - 2);
    data::set_integer_value(data::defeat_direction_entry, defeated.dir);
  }
  // Kind 6 skips marks, rewards and drops and goes straight to the passive conditions. Other kinds
  // from 3 up lose only experience, reward rolls and money.
  if (kind != 6) {
    // Units with type bit 9 leave neither the defeat mark nor an entry in the kill set, though
    // they still go through the rewards below.
    if ((type & bit(9)) == 0) {
      hooks.set_defeat_mark();
      data::game_data_store_t& store = data::game_data_store();
      data::int_set_section_get(store.kill).insert(record_id_of(defeated));
      store.kill.mark_changed();
    }
    if (kind < 3) {
      // Experience and money are handled without a source too, but the reward rolls need one from
      // the party, told by the low type byte.
      gain_experience(defeated, source, worth_to_player(defeated, defeat_experience(defeated)), callbacks);
      if (source && (source->type_word() & 0xFF)) reward_rolls(defeated, false, callbacks);
      money_reward(defeated, callbacks);
    }
    defeat_dp(source, defeated, skill, callbacks);
    drop_pending(defeated, callbacks);
    // Withheld rewards cut off the floor rewards and the second pass over the queue, not the first
    // one above. The record's 0x40 flag stops the second pass alone.
    if (!hooks.rewards_withheld(defeated)) {
      floor_rewards(defeated);
      const info::unitinf_t* record = record_in_effect(defeated);
      if (!(record && (record->flags73 & 0x40))) drop_pending(defeated, callbacks);
    }
  }
  grant_passive125_conditions(defeated, callbacks);
}

void on_defeat_in_use(order_sink_t& action, const battle::unit_t* source, unit::unit_t& defeated, std::int32_t hits)
{
  if (has_object_flag(defeated)) return;
  rule_hooks_t& hooks = *rule_hooks();
  const battle::unit_t* player = player_in(defeated);
  // The dp, conditions and passive131 callbacks stay unset: the DP of this path goes straight to
  // the action, and no step here grants passive conditions. A new step that needs one of them must
  // set it first.
  defeat_callbacks_t c;
  // A gainer of the party's first kind is told of its gain by the unit it
  // came from; any other gainer is named itself.
  c.experience = [&action](const unit::unit_t& unit, const battle::unit_t* source, std::int32_t amount) {
    if ((unit.flags[0] & 0x01) && source)
      action.log_line(unit_line(182, *source, amount), {});
    else
      action.log_line(unit_line(20, unit, amount), {});
  };
  c.level = [&action](const unit::unit_t& unit, const battle::unit_t*, const info::level_result_t& result, std::int32_t,
                      bool flag) { present_level_up(action, unit, result, flag ? 1 : 0); };
  c.reward_roll = [&action](std::int32_t race, const unit::unit_t&, std::int32_t count) {
    action.log_line(race_line(203, race, count), {});
  };
  c.money = [&action](const unit::unit_t& unit, std::int32_t amount) {
    action.log_line(unit_line(224, unit, amount), {});
  };
  c.drop = [&action](const unit::unit_t& unit, const std::shared_ptr<lower_t>& floor_object) {
    action.drop(unit.id, floor_object);
  };

  hooks.set_defeat_mark();
  // The bonuses need at least two hits. Experience is scaled by a configured factor, 1.0 if none
  // is set: a worth of 25 at 1.5 gives 37.5, cut to 37. The DP needs a defeated unit with a type
  // bit from 8 to 15 and a non-empty avalet set.
  if (hits > 1) {
    if (const std::int32_t worth = defeat_experience(defeated); worth > 0) {
      const double amount = worth * data::bt_config_double_or(data::config_skill_kill_experience_factor, 1.0);
      gain_experience(defeated, source, data::saturate_trunc<std::int32_t>(amount, 0), c);
    }
    const data::id_set_t& active = data::int_set_section_get(data::game_data_store().avalet);
    if ((defeated.type_word() & 0xFF00) && !active.empty()) {
      if (const std::int32_t gained = hooks.dp_gain(51); gained > 0) add_dp_to_action(action, player, float(gained));
    }
  }
  if (source && (source->type_word() & 0xFF)) {
    const std::int32_t k = (defeated.type_word() & strong_bits) ? 1 : 0;
    roll_floor_points(k, true, centre_cell(player ? player->footprint() : defeated.area()));
    reward_rolls(defeated, true, c);
    money_reward(defeated, c);
  }
  drop_pending(defeated, c);
}

void grant_passive125_conditions(const unit::unit_t& defeated, const defeat_callbacks_t& callbacks)
{
  if (!defeated.has_passive(info::passive_defeat_conditions) || !defeated.system) return;
  struct granted_t {
    unit::unit_t* unit = nullptr;
    std::vector<const info::conditioninf_t*> conditions;
    std::vector<std::int32_t> before;
  };
  // Keyed by unit id, so a unit reached by several passive entries gets one callback, and the
  // callbacks run in ascending id order.
  std::map<std::int32_t, granted_t> granted;
  defeated.passive_query(info::passive_defeat_conditions, [&](const info::passiveinf_t& entry) {
    // target2 names the condition and target1 the record id of the units that receive it; an entry
    // with an unknown condition is skipped.
    const info::conditioninf_t* condition = data::find_conditioninf(entry.target2);
    if (!condition) return false;
    for (const auto& [id, object] : defeated.system->registry.units()) {
      auto* unit = dynamic_cast<unit::unit_t*>(object.get());
      if (!unit || !unit->record || unit->record->id != entry.target1) continue;
      std::vector<std::int32_t> before;
      if (!rule_hooks()->grant_condition(*unit, *condition, defeated, before)) continue;
      // Only the first grant's list of earlier conditions is kept, because a later one would
      // already hold what was granted here. Granting 5 and then 8 to a unit that had 2 keeps the
      // list at 2 alone, so both show as new.
      auto [it, added] = granted.try_emplace(unit->id, granted_t{unit, {}, std::move(before)});
      it->second.conditions.push_back(condition);
    }
    return false;
  });
  for (auto& [id, entry] : granted) {
    std::vector<const info::conditioninf_t*>& list = entry.conditions;
    // unique drops only neighbouring duplicates, hence the sort: ids 7, 3, 7 become 3, 7.
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->id < b->id; });
    list.erase(std::unique(list.begin(), list.end(), [](auto* a, auto* b) { return a->id == b->id; }), list.end());
    std::sort(entry.before.begin(), entry.before.end());
    std::vector<std::int32_t> after = entry.unit->condition_ids();
    std::sort(after.begin(), after.end());
    callbacks.conditions(defeated, *entry.unit, list, entry.before, after);
  }
}

// Both id lists must be sorted ascending for the binary searches. A condition with no message text
// is skipped, but the heading and the closing actor_condition are sent in any case.
void present_granted_conditions(order_sink_t& orders, const std::vector<std::int32_t>& naming,
                                const unit::unit_t& affected, const std::vector<const info::conditioninf_t*>& granted,
                                const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after)
{
  bt_message_t heading = bt_text_plain(234);
  orders.log_line(unit::unit_message_name(heading, affected).body, naming);
  for (const info::conditioninf_t* condition : granted) {
    const bool now = std::binary_search(after.begin(), after.end(), condition->id);
    const bool earlier = std::binary_search(before.begin(), before.end(), condition->id);
    const std::u16string line = gained_message(*condition, 1, now, earlier, affected).text;
    if (!line.empty()) orders.log_line(line, naming);
  }
  orders.actor_condition(affected.id, affected.sorted_passive32_values(), affected.passive95_list());
}

// Stays within the action and, unlike present_defeat_in_orders, writes no dead_to_hide.
void present_defeat_in_action(order_sink_t& action, const battle::unit_t* source, unit::unit_t& defeated,
                              const info::skillinf_t* skill, std::int32_t kind)
{
  on_defeat(source, defeated, skill, kind, defeat_presentation_callbacks(action, defeated, true));
}

// The skill is passed as null, so no skill flag can withhold the DP here. dead_to_hide follows
// on_defeat, so that the lines and drops of the defeat are in the orders before the unit is
// hidden.
void present_defeat_in_orders(order_sink_t& orders, const battle::unit_t* source, unit::unit_t& defeated,
                              std::int32_t kind, std::int32_t value, bool immediate)
{
  on_defeat(source, defeated, nullptr, kind, defeat_presentation_callbacks(orders, defeated, false));
  const std::uint32_t type = defeated.type_word();
  orders.dead_to_hide({immediate || kind == 6, defeated.id, record_id_of(defeated), defeated.area(), (type & 0xFF) != 0,
                       (type & bit(10)) != 0, value});
}

void record_player_defeat(const battle::unit_t* defeater, unit::unit_t& player, std::int32_t cause,
                          std::optional<defeater_identity_t> identity,
                          const std::function<void(const std::shared_ptr<battle::unit_t>&)>& bogey_callback)
{
  system_t* system = player.system;
  // Checked before anything changes: a bogey without a callback would otherwise fail only at the
  // end, after the result was written and the bogey taken.
  if (system && system->party.bogey() && !bogey_callback) throw std::bad_function_call();
  player.take_along();
  data::result_record_t& result = data::result_section_get();
  // -1 means no result yet. The first defeat recorded stays; later calls leave the record as it is
  // but still take the bogey.
  if (result.latest_result == -1) {
    data::game_data_store().result.mark_changed();
    result.flag = false;
    if (system) {
      for (const auto& [id, unit] : system->registry.units()) {
        if ((unit->type_word() & bit(9)) && unit->hp() >= 1.0) result.flag = true;
      }
    }
    std::uint32_t flags = rule_hooks()->sacrifice_marker() ? bit(9) : 0;
    // Packs five type bits into the low bits of the flags: 0 and 1 keep their place, 8 goes to 2,
    // 10 to 3 and 9 to 4. A type word of 0x102 becomes 0x06.
    const auto type_bits = [](std::uint32_t type) {
      return ((type & bit(0)) ? bit(0) : 0) | ((type & bit(1)) ? bit(1) : 0) | ((type & bit(8)) ? bit(2) : 0) |
             ((type & bit(10)) ? bit(3) : 0) | ((type & bit(9)) ? bit(4) : 0);
    };
    std::int32_t value = 0;
    // Starts true, so a defeat with neither a defeater nor an identity counts as the player's own.
    // A given defeater takes precedence over the identity.
    bool own = true;
    if (defeater) {
      own = defeater == &player;
      flags |= type_bits(defeater->type_word());
      value = record_id_of(*defeater);
    } else if (identity) {
      own = identity->record_id == (player.record ? player.record->id : 0);
      flags |= type_bits(identity->type_word);
      value = identity->record_id;
    }
    // These three record ids are put down as the player's own doing with value 0, while the type
    // bits already gathered stay.
    if ((defeater || identity) && (value == 10 || value == 20 || value == 30)) {
      own = true;
      value = 0;
    }
    // The cause has the last word over own. Record id 10 with cause 4 is first set to own and then
    // taken back, leaving bit 7 without bit 6 and the value 0.
    if (cause == 1 || cause == 4 || cause == 5) own = false;
    if (cause == 3) own = true;
    if (cause == 1) flags |= bit(5);
    if (cause == 4) flags |= bit(7);
    if (cause == 5) flags |= bit(8);
    if (own) flags |= bit(6);
    result.latest_result = 3;
    result.latest_value = value;
    result.latest_flags = flags;
  }
  // A player without a system still gets its result written above; only the bogey needs the
  // system.
  if (!system) return;
  const std::shared_ptr<battle::unit_t> bogey = system->party.take_bogey();
  if (bogey) bogey_callback(bogey);
}

void emit_del_unit_actor(order_sink_t& orders, const battle::unit_t* related, const battle::unit_t* second,
                         const battle::unit_t& fallback, const battle::unit_t& bogey)
{
  // Without a related unit the list stays empty; otherwise it holds two ids, the fallback standing
  // in for a missing second.
  if (!related) return orders.del_unit_actor(bogey.id, 0.5, {});
  orders.del_unit_actor(bogey.id, 0.5, {related->id, second ? second->id : fallback.id});
}

void drop_carried_items(unit::unit_t& unit,
                        const std::function<void(const unit::unit_t&, const std::shared_ptr<lower_t>&)>& on_drop)
{
  // Only drop is set, as drop_pending uses no other callback; a unit that is not an enemy drops
  // nothing.
  defeat_callbacks_t callbacks;
  callbacks.drop = on_drop;
  drop_pending(unit, callbacks);
}

void store_valet_leave_record(unit::unit_t& unit)
{
  // Only a valet with this passive leaves the record, yet take_along runs for every unit, and only
  // after the record is filled from the unit.
  if (auto* valet = dynamic_cast<unit::valet_unit_t*>(&unit);
      valet && valet->has_passive(info::passive_counts_as_flagged)) {
    const data::valet_t* kept = data::find_valet_for_reading(valet->race);
    const data::level_state levels = kept ? kept->level_state : data::level_state{};
    const h_rect_t<int>& area = valet->area();
    // The eight values are told apart by position alone, so their order must stay as it is. A race
    // missing from the roster contributes the default level state.
    data::dungeon_section_for_change().extra_record =
        std::array<std::int32_t, 8>{area.left,         area.top,          valet->dir,           levels.level,
                                    levels.best_level, levels.experience, record_id_of(*valet), valet->entry_value};
  }
  unit.take_along();
}

void drop_active_valet_race(std::int32_t race)
{
  // Race 0 stands for none. For any other, the set is marked as changed even if the race was not
  // in it.
  if (race == 0) return;
  data::game_data_store_t& store = data::game_data_store();
  data::int_set_section_get(store.avalet).erase(race);
  store.avalet.mark_changed();
}

}  // namespace tobiro::battle::logic
