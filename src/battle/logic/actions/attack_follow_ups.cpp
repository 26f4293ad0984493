/*
 * Each hit function takes the same hit_t, checks its own guards and returns with nothing changed
 * when they fail. The chances come from passive entries and are rolled on the cure, drain and
 * reinforcement streams, so the number and order of draws is part of the behaviour. Curing,
 * draining and retaliation change units at once and write their lines and vital changes into the
 * action's order. Transforming, splitting and reinforcement leave a request on the struck
 * combatant instead. HP is read as it stands at the call, so the hit's damage must already be
 * applied.
 */
#include "battle/logic/actions/attack_follow_ups.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/attack_damage.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/logic/actions/condition_presentation.h"
#include "battle/logic/actions/effect_records.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/actions/vital_texts.h"
#include "battle/logic/actions/vital_values.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/saturate.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

// Entries that cure this condition are left out when the hit's params.c has bit 0x10.
constexpr std::int32_t condition_kept_by_flag = 0x24000002;
// Comes off without a roll, whether or not a passive entry names it.
constexpr std::int32_t condition_shaken_off = 0x24000019;
constexpr std::int32_t effect_kind_condition = 4;
constexpr std::uint32_t object_bits = 0x40Cu;  // type-word bits 2, 3 and 10

constexpr std::int32_t text_counter = 173;

bool chance_on(action_stream_t& stream, double p) { return Xorshift::chance(p, stream); }

// Null for a unit that is not an npc_unit_t, so callers test the result before touching the AI
// memory.
unit::npc_unit_t* as_npc(unit::unit_t& unit) { return dynamic_cast<unit::npc_unit_t*>(&unit); }

bool knocked_out_npc(unit::unit_t& unit)
{
  unit::npc_unit_t* npc = as_npc(unit);
  return npc && npc->ai_memory().knockout_depth != 0;
}

bool has_template(const action_t& action) { return action.use && action.use->follow_up; }

// Up to count chance tests per chance, in ascending order of chance; true
// on the first success.
bool roll_table(const std::map<double, std::uint32_t>& table, action_stream_t& stream)
{
  // Stops drawing at the first success, so the outcome decides how far the stream moves: {0.1: 2,
  // 0.5: 1} takes one to three draws.
  for (const auto& [p, count] : table)
    for (std::uint32_t i = 0; i < count; ++i)
      if (chance_on(stream, p)) return true;
  return false;
}

}  // namespace

// Works in two independent parts: the struck unit's own conditions, then the hold of a unit
// hugging it. A unit without conditions skips the first part but still reaches the second.
void cure_conditions_on_hit(const hit_t& hit)
{
  unit::unit_t& unit = *hit.damaged.unit;
  act::action_t& order = *hit.action.order;
  if (!unit.condition_ids().empty()) {
    // Condition id to chance to number of tries. Entries with the same condition and chance merge,
    // and the sorted keys make the draws independent of the order in which the passives are
    // listed.
    std::map<std::int32_t, std::map<double, std::uint32_t>> tables;
    for (const auto& [entry, count] : unit.passive_entries(info::passive_cure)) {
      if (entry->target1 == condition_kept_by_flag && (hit.params.c & 0x10)) continue;
      tables[entry->target1][passive_float(*entry, hit.damaged.kind_class)] += count;
    }
    std::vector<std::int32_t> before;
    bool changed = false;
    // Keeps the ids from before the first removal that took effect, so present_changes compares
    // against the state before the whole batch and not before the last removal.
    const auto remove = [&](std::int32_t id) {
      unit::condition_edit_t edit = unit::remove_condition(unit, id);
      if (!edit.changed) return;
      if (!changed) before = std::move(edit.ids_before);
      changed = true;
    };
    // The condition is tested before the roll, so a table for a condition the unit does not have
    // uses up no draws.
    for (const auto& [id, table] : tables)
      if (unit.has_condition(id) && roll_table(table, cure_stream())) remove(id);
    if (unit.has_condition(condition_shaken_off)) remove(condition_shaken_off);
    if (changed) {
      condition_presentation()->present_changes(order, unit, before, {});
      hit.damaged.status_changed = true;
    }
  }
  if (!unit::hug_in(unit)) return;
  const std::shared_ptr<unit::unit_t> holder = unit::hug_holder_of(unit);
  if (!holder) return;
  std::map<double, std::uint32_t> table;
  // The release chances are the holder's passives, but they are picked by the kind class of the
  // struck unit.
  for (const auto& [entry, count] : holder->passive_entries(info::passive_release))
    table[passive_float(*entry, hit.damaged.kind_class)] += count;
  if (!roll_table(table, cure_stream())) return;
  // The hold condition sits on the holder, so it is removed and presented there and not on the
  // struck unit.
  unit::condition_edit_t edit = unit::remove_condition(*holder, info::condition_hold);
  if (edit.changed) condition_presentation()->present_changes(order, *holder, edit.ids_before, {});
}

void drain_tp_on_hit(const hit_t& hit)
{
  const attack_params_t& params = hit.params;
  unit::unit_t& d_unit = *hit.damaged.unit;
  if (!is_physical(params, *hit.dealer.unit) || has_template(hit.action) || !(hit.damage > 0.0)) return;
  if (hit.dealer.unit == hit.damaged.unit || !hit.source.has(info::passive_drain_tp)) return;
  if (d_unit.has_passive(info::passive_keeps_tp) || !is_player_unit(d_unit)) return;
  std::int32_t n = 0;
  // An entry rolls once per count and adds target1 for each success: target1 3 with count 2 drains
  // 0, 3 or 6.
  for (const auto& [entry, count] : hit.source.entries(info::passive_drain_tp))
    for (std::uint32_t i = 0; i < count; ++i)
      if (chance_on(drain_stream(), entry->addend)) n = data::saturating_add(n, entry->target1);
  if (n < 1) return;
  const std::int32_t old_tp = unit::party_tp();
  // May fall below zero, as with 4 TP and a drain of 6, which gives -2; tp_drain_reaction treats
  // that as run out.
  const std::int32_t new_tp = data::saturating_add(old_tp, -n);
  unit::set_party_tp(new_tp);
  note_vital_change(hit.subject, hit.damaged, vital_tp, new_tp, old_tp, -n, false);
  push_amount_line(*hit.action.order, text_tp_lost, d_unit, n);
  if (!hit.subject.unit_record || !(hit.subject.unit_record->flags70 & 0x20)) return;
  if (const std::int32_t reaction = tp_drain_reaction(old_tp, new_tp); reaction != 0)
    hit.subject.reactions.push_back(reaction);
}

// Reacts to crossing a threshold, not to being under it: 25 to 15 gives 33, but 15 to 12 gives 0
// because the TP was already at 20 or less. Running out is tested first, so 25 to 0 gives 34.
std::int32_t tp_drain_reaction(std::int32_t old_tp, std::int32_t new_tp)
{
  if (new_tp <= 0 && old_tp > 0) return 34;
  if ((new_tp >= 1 && new_tp <= 10 && old_tp > 10) || (new_tp >= 11 && new_tp <= 20 && old_tp > 20)) return 33;
  return 0;
}

// The roles are swapped here: the struck unit becomes the attacker and the action's user the
// target. For each matching entry the skill's attack records are struck first, then its condition
// records are applied.
void retaliate(const hit_t& hit)
{
  action_t& action = hit.action;
  const attack_params_t& params = hit.params;
  combatant_t& user = *action.user;
  unit::unit_t& user_unit = *user.unit;
  unit::unit_t& d_unit = *hit.damaged.unit;
  if (!(params.a & 1) || (params.b & 0x02) || action.item || has_template(action)) return;
  if (knocked_out_npc(user_unit)) return;
  act::action_t& order = *action.order;
  for (const auto& [entry, count] : d_unit.passive_entries(info::passive_retaliate)) {
    // For this passive, skill_id holds three one-byte switches and not a skill; the skill's id is
    // in target1. For example, 0x010001 turns on the texts and answers a hit without damage, but
    // does not mark the feller.
    const std::uint32_t bytes = static_cast<std::uint32_t>(entry->skill_id);
    const bool counter_texts = (bytes & 0xFFu) != 0;
    const bool marks_feller = (bytes & 0xFF00u) != 0;
    const bool without_damage = (bytes & 0xFF0000u) != 0;
    // A target2 of zero matches any race.
    if (entry->target2 != 0 && entry->target2 != unit_race(user_unit)) continue;
    if (!without_damage && !(hit.damage > 0.0)) continue;
    const info::skillinf_t* skill = data::find_skillinf(entry->target1);
    if (!skill) continue;
    std::vector<act::show_log_t*> prepared;
    // These lines are pushed before the strikes so that they come first in the order. Their
    // addresses are kept until the entry ends, when they are hidden if a strike landed.
    if (entry->target3 != 0) {
      for (const unit::unit_t* named : {&user_unit, &d_unit}) {
        bt_message_t text = bt_text_plain(std::uint32_t(entry->target3));
        unit::unit_message_name(text, *named);
        prepared.push_back(&order.push_show_log<4>(text.body));
      }
    }
    bool countered = false;
    for (const info::skillinf_t* r : skill_effect_records(*skill)) {
      if (r->effect_kind != effect_kind_attack) continue;
      // Built anew for each record, because an item's power in compute_attack_damage may replace
      // the source's map.
      passive_source_t source{nullptr, &d_unit};
      strike_t strike;
      strike.attacker = &hit.damaged;
      strike.source = &source;
      strike.target = &user;
      strike.record = r;
      strike.hp_target = user.cap_by_hp();
      bool unused = false;
      const double c = compute_attack_damage(strike, unused);
      // A figure that is not finite must not reach the HP; the record is skipped and does not
      // count as a counter.
      if (!std::isfinite(c)) continue;
      const double h = strike.hp_target;
      // A negative figure heals: 100 HP with c = -30 becomes 130 before set_vital.
      set_vital(user, vital_hp, h - c);
      note_hp_change(order.user_subject, user, h, h - c, -c);
      countered = true;
      // Type-word bits accumulate in the AI value over successive counters.
      if (c > 0.0)
        if (unit::npc_unit_t* npc = as_npc(user_unit)) npc->ai_memory().ai_value15 |= d_unit.type_word();
      if (marks_feller && user_unit.hp() < 1.0) user.follow_up_ref = hit.damaged.unit;
      if (counter_texts && order.user_subject.unit_record) {
        const double delta = order.user_subject.hp_change ? order.user_subject.hp_change->delta : -c;
        const bool named = bt_text_find(1, std::uint32_t(skill->skill_id)) != nullptr;
        // The counter text prints the amount without its sign, so a gain takes the general line,
        // as does a skill with no text under its id.
        if (named && delta <= 0.0) {
          bt_message_t text = bt_text_plain(text_counter);
          bt_message_put_skill(text, std::uint32_t(skill->skill_id));
          bt_message_put_num(text, data::saturate_trunc<std::int32_t>(std::fabs(delta), 0));
          order.push_show_log<4>(text.body);
        } else {
          push_amount_line(order, delta <= 0.0 ? text_hp_lost : text_hp_gained, user_unit, delta);
        }
      }
      const bool reacts = order.user_subject.unit_record && (order.user_subject.unit_record->flags70 & 0x20);
      if (c > 0.0 && reacts && user_unit.hp() < 1.0) order.user_subject.reactions.push_back(16);
    }
    for (const info::skillinf_t* r : skill_effect_records(*skill)) {
      if (r->effect_kind != effect_kind_condition) continue;
      skill_use_t answer(skill, 0, {}, false);
      condition_t condition(&order, &hit.damaged, action.appraised_items, &answer, r, nullptr);
      // Raises the state to at least 2 and leaves a higher one alone.
      order.user_subject.state = std::max(order.user_subject.state, 2);
      condition.apply(order.user_subject, user);
    }
    if (countered)
      for (act::show_log_t* line : prepared) line->shown = false;
  }
}

void drain_hp_on_hit(const hit_t& hit)
{
  action_t& action = hit.action;
  combatant_t& user = *action.user;
  unit::unit_t& d_unit = *hit.damaged.unit;
  if (!is_physical(hit.params, *user.unit) || has_template(action) || user.unit->hp() < 1.0) return;
  if ((record_flags70(d_unit) & 0x02) || !(hit.damage > 0.0) || user.unit == hit.damaged.unit) return;
  if (!hit.source.has(info::passive_drain_hp)) return;
  // Passes over one draw before the entries are rolled; without it the later rolls on this stream
  // would shift.
  if (!(hit.params.word_f & word_f_pierce)) skip_draw(drain_stream());
  const std::uint32_t type_word = d_unit.type_word();
  const std::int32_t side = (type_word & 0x400u) ? 2 : kind_class_of(type_word);
  double total = 0.0;
  for (const auto& [entry, count] : hit.source.entries(info::passive_drain_hp)) {
    // Entries with a nonzero target1 count only for a piercing hit.
    if (entry->target1 != 0 && !hit.pierce) continue;
    double p = passive_float(*entry, side);
    // In a follow-up, target3 is a percentage of the chance: 0.5 with target3 40 becomes 0.2.
    if (hit.follow_up) p = p * entry->target3 / 100.0;
    if (chance_on(drain_stream(), p)) total += entry->target2 * hit.damage / 100.0;
  }
  if (!(total > 0.0)) return;
  // Fractions are summed over the entries and rounded down once, with at least 1 HP gained: 12.9
  // gives 12 and 0.4 gives 1.
  const double h = std::max(1.0, std::floor(total));
  const double old = user.cap_by_hp();
  if (user.unit->set_hp_within(old + h, false, user.max_hp)) user.max_hp = user.unit->max_hp();
  note_hp_change(action.order->user_subject, user, old, old + h, h);
  push_amount_line(*action.order, text_hp_gained, *user.unit, h);
}

void transform_on_hit(const hit_t& hit)
{
  unit::unit_t& unit = *hit.damaged.unit;
  if (!unit.has_passive(info::passive_transform)) return;
  const double ratio = hit.damaged.cap_by_hp() / hit.damaged.max_hp;
  for (const auto& [entry, count] : unit.passive_entries(info::passive_transform)) {
    // The limit is inclusive, and the first entry that meets it and names a known record wins: 30
    // of 100 HP is 0.3, which meets an addend of 0.3 or more.
    if (!(entry->addend >= ratio)) continue;
    if (const info::unitinf_t* record = data::find_unitinf(entry->target1)) {
      hit.damaged.transform_into = record;
      return;
    }
  }
}

void split_on_hit(const hit_t& hit)
{
  const attack_params_t& params = hit.params;
  unit::unit_t& unit = *hit.damaged.unit;
  // A hit without damage can still split the unit through the pierce or split bits.
  const bool splits =
      (hit.damage > 0.0 && (params.a & 1)) || (params.word_f & word_f_pierce) || (params.word_e & word_e_splits);
  if (!splits || unit.hp() < 1.0 || !unit.has_passive(info::passive_split) || (unit.type_word() & object_bits)) return;
  const double ratio = std::max(0.0, hit.damaged.cap_by_hp() / hit.damaged.max_hp);
  for (const auto& [entry, count] : unit.passive_entries(info::passive_split)) {
    // Strict, and ratio is at least zero, so addend is above zero when it divides below.
    if (!(entry->addend > ratio)) continue;
    const info::unitinf_t* record = data::find_unitinf(entry->target1);
    if (!record) continue;
    if (!hit.damaged.split_spawn) hit.damaged.split_spawn = std::make_unique<split_request_t>();
    split_request_t& request = *hit.damaged.split_spawn;
    // Pushed twice, for two units of the same kind.
    request.records.push_back(record);
    request.records.push_back(record);
    // The remaining HP as a part of the limit: a ratio of 0.2 under an addend of 0.5 gives 0.4.
    request.share = ratio / entry->addend;
    request.entry = entry;
    return;
  }
}

void reinforce_on_hits(const hit_t& hit)
{
  unit::unit_t& unit = *hit.damaged.unit;
  if (!(hit.damage > 0.0) || !is_player_unit(*hit.action.user->unit) || unit.hp() < 1.0) return;
  if (!unit.has_passive(info::passive_reinforce)) return;
  unit::npc_unit_t* npc = as_npc(unit);
  if (!npc) return;
  // A reference, so that the reset below reaches the AI memory; k keeps the count the chances are
  // worked out from.
  std::int32_t& hits_taken = npc->ai_memory().ai_value7;
  const std::int32_t k = hits_taken;
  for (const auto& [entry, count] : unit.passive_entries(info::passive_reinforce)) {
    const std::int32_t first = entry->skill_id;
    if (first > k) continue;
    const double last = entry->addend;
    // The chance moves in a line from factor at `first` hits to turn_factor at `last`. With first
    // 2, last 6, factor 0.1 and turn_factor 0.5, 4 hits give t = 0.5 and p = 0.3. Equal ends would
    // divide by zero, so they take turn_factor directly.
    const double t = last == first ? 1.0 : (k - first) / (last - first);
    const double p = entry->factor + (double(entry->turn_factor) - entry->factor) * t;
    if (!chance_on(reinforcement_stream(), p)) continue;
    const bool made = !hit.damaged.reinforcements;
    if (made) hit.damaged.reinforcements = std::make_unique<reinforcement_request_t>();
    bool appended = false;
    for (const std::int32_t id : {entry->target1, entry->target2, entry->target3}) {
      if (const info::unitinf_t* record = data::find_unitinf(id)) {
        hit.damaged.reinforcements->records.push_back(record);
        appended = true;
      }
    }
    // The count restarts only when a record was found; otherwise the next entry gets its roll.
    if (appended) {
      hits_taken = 0;
      return;
    }
    // Drops the empty request only if this entry created it, so one that was already there
    // survives.
    if (made) hit.damaged.reinforcements.reset();
  }
}

}  // namespace tobiro::battle::logic
