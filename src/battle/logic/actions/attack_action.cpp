/*
 * Carries one attack from the hit test to its follow-ups. apply asks is_hit, has
 * compute_attack_damage work out the figure, then hands it to deal_attack_damage, aimed at the
 * target or, when the target is warded, back at the user. The computation also leaves its outcome
 * on the subject (state 3 for a critical, and the instant-death mark), so those are read only
 * after it has run. The hit test leaves its reasons on the target as repelled, cover and evaded
 * marks.
 */
#include "battle/logic/actions/attack_action.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <deque>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/attack_damage.h"
#include "battle/logic/actions/attack_follow_ups.h"
#include "battle/logic/actions/vital_texts.h"
#include "battle/logic/actions/vital_values.h"
#include "battle/logic/passive_triggers.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "foundation/log.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/records/unit_records.h"
#include "game_data/saturate.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

// These bits belong to different bytes: the first is tested in flags69, the next two in flags70,
// and the last in a passive record's flags.
constexpr std::uint8_t record_knocked_out = 0x40;
constexpr std::uint8_t record_object = 0x02;
constexpr std::uint8_t record_reacts = 0x20;
constexpr std::uint8_t passive_answers_nothing = 0x04;

constexpr std::int32_t text_instant_death = 12;
constexpr std::int32_t text_critical = 13;
constexpr std::int32_t text_item_breaks = 190;
constexpr std::int32_t text_turned_back_skill = 198;
constexpr std::int32_t text_turned_back = 199;

unit::npc_unit_t* as_npc(unit::unit_t& unit) { return dynamic_cast<unit::npc_unit_t*>(&unit); }

// The weight of a cover or evasion record for the attack's kind.
double kind_weight(const info::passiveinf_t& record, const attack_params_t& params)
{
  // A record with both kind bits takes the larger weight: addend 0.3 and factor 0.5 give 0.5. With
  // neither bit the weight is 0.
  double w = 0.0;
  if (params.a & 1) w = std::max(w, double(record.addend));
  if (params.a & 2) w = std::max(w, double(record.factor));
  return w;
}

bool reacts(const act::subject_t& subject)
{
  return subject.unit_record && (subject.unit_record->flags70 & record_reacts);
}

std::int32_t hp_percent(double hp, double max_hp) { return data::saturate_trunc<std::int32_t>(hp * 100.0 / max_hp, 0); }

// The first qualifying entry's effect number of the passive, 0 for none.
std::int32_t effect_override(const unit::unit_t& user, std::int32_t passive)
{
  // Owner 0 stands in for a unit without a record. An entry counts only if its three targets match
  // the equipment worn and its addend does not truncate to 0.
  const std::int32_t owner = user.record ? user.record->id : 0;
  const std::array<std::int32_t, 3> worn =
      data::equipped_ids(data::item_section_get(data::game_data_store().items), owner);
  for (const auto& [entry, count] : user.passive_entries(passive)) {
    const std::int32_t n = data::saturate_trunc<std::int32_t>(entry->addend, 0);
    if (n != 0 && data::signed_filter_match3({entry->target1, entry->target2, entry->target3}, worn)) return n;
  }
  return 0;
}

}  // namespace

// The record must not be null: its parameters are unpacked here once and stay fixed for the
// action.
attack_t::attack_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
                   const info::skillinf_t* record, const info::skillinf_t* item)
    : action_t(order, user, appraised_items, use, record, item), params(attack_params(*record))
{
}

// A unit's first test decides for the whole action, so asking again neither rolls again nor moves
// the hit stream. The marks are checked before the memo because hit_test sets them on the target.
bool attack_t::is_hit(combatant_t& target)
{
  if (target.repelled || target.evaded || target.cover_kind != 0) return false;
  const unit::unit_t* key = target.unit.get();
  if (const auto known = hits.find(key); known != hits.end()) return known->second != 0;
  const bool hit = hit_test(target);
  hits.emplace(key, hit ? 1 : 0);
  return hit;
}

// The order matters: sure hits and follow-ups skip all defences, then repelling, cover, evasion
// and the record's own miss chance are tried in turn. The first to succeed ends the test, so later
// ones draw nothing.
bool attack_t::hit_test(combatant_t& target)
{
  unit::unit_t& unit = *target.unit;
  if (unit.hp() < 1.0) return false;
  if (params.b & 0x08) return true;
  if (use && use->follow_up) return true;
  if (unit.has_passive(info::passive_repel)) {
    // Noted even when the ward state or the attack's kind keeps the repelling from taking effect.
    target.repel_seen = true;
    if (ward_state(target) != 2 && (params.a & 1)) {
      target.repelled = true;
      return false;
    }
  }
  const std::vector<hit_support_passive_t> covers = collect_triggered_passives(
      unit, info::passive_cover,
      [this](const info::passiveinf_t& record) { return Xorshift::chance(kind_weight(record, params), hit_stream()); });
  if (!covers.empty()) {
    // A marker of 0 means that the cover does not answer, and the test goes on to evasion.
    target.cover_kind = opposite_race_marker(unit);
    if (target.cover_kind != 0) {
      // No partner link is kept by the battle yet: the cover answers alone.
      target.cover_unit = 0;
      const info::passiveinf_t& first = *covers.front().record;
      target.cover_skill = (first.flags & passive_answers_nothing) ? 0 : first.partner_id;
      return false;
    }
  }
  if (unit.has_passive(info::passive_evade)) {
    // The weights are added up for a single roll: entries of 0.1 and 0.2 give one chance of 0.3.
    double sum = 0.0;
    for (const auto& [entry, count] : unit.passive_entries(info::passive_evade)) sum += kind_weight(*entry, params);
    if (Xorshift::chance(sum, hit_stream())) {
      target.evaded = true;
      return false;
    }
  }
  if (params.miss_percent != 0 && Xorshift::chance(params.miss_percent / 100.0, hit_stream())) return false;
  return true;
}

// Queues the effect that worn equipment adds to an attack made without an item. The area passive's
// number wins over the attack passive's when it is not 0. The sign picks the suborder: -12 queues
// effect 12, while 12 queues singly 12.
bool attack_t::before_compute(targets_t&)
{
  if (item) return false;
  const unit::unit_t& unit = *user->unit;
  if (!unit.has_passive(info::passive_equipment_attack) && !unit.has_passive(info::passive_equipment_area))
    return false;
  std::int32_t n = effect_override(unit, info::passive_equipment_attack);
  if (const std::int32_t later = effect_override(unit, info::passive_equipment_area); later != 0) n = later;
  if (n < 0) {
    auto effect = std::make_unique<act::effect_so>();
    effect->object_id = unit.id;
    effect->area = unit.area();
    effect->effect = -n;
    order->push_suborder(std::move(effect));
  } else if (n > 0) {
    auto singly = std::make_unique<act::singly_so>();
    singly->object_id = unit.id;
    singly->area = unit.area();
    singly->singly = n;
    order->push_suborder(std::move(singly));
  }
  return false;
}

strike_t attack_t::strike_on(combatant_t& attacker, passive_source_t& source, combatant_t& target, bool warded,
                             double hp_target) const
{
  strike_t strike;
  strike.attacker = &attacker;
  strike.source = &source;
  strike.target = &target;
  strike.record = record;
  strike.item = item;
  strike.held_item = use ? use->item_copy.get() : nullptr;
  strike.template_unit = use ? use->follow_up : nullptr;
  strike.warded = warded;
  strike.hp_target = hp_target;
  return strike;
}

bool attack_t::apply(act::subject_t& subject, combatant_t& target, targets_t& targets)
{
  // A target that repelled the attack also marks the order, though nothing is dealt to it here.
  if (subject.state < 2 || !is_hit(target)) {
    if (target.repelled) order->repel_mark = true;
    return false;
  }
  unit::unit_t& target_unit = *target.unit;
  // A unit already knocked out takes no further hits from others; its own attack can still reach
  // it.
  if ((record_flags69(target_unit) & record_knocked_out) && &target_unit != user->unit.get())
    if (unit::npc_unit_t* npc = as_npc(target_unit); npc && npc->ai_memory().knockout_depth != 0) return false;

  // Both figures are taken before any damage, since either side may turn out to be the one that is
  // hurt.
  const double hp_user = user->cap_by_hp();
  const double hp_target = target.cap_by_hp();
  double total = 0.0;
  passive_source_t source{nullptr, user->unit.get()};
  const bool warded = ward_state(target) != 0;
  const bool follow_up = (order->flags & 4u) != 0;
  bool pierce = false;
  bool joined = false;

  // Joined attack: each other target with type bit 2 that stands next to this one, diagonals
  // included, adds a strike of its own. With the target at (5, 5), a member at (6, 4) joins and
  // one at (7, 5) does not. These strikes carry no subject or action, so they roll neither death
  // nor critical.
  if (params.b & 0x10) {
    const h_rect_t<int> at = target_unit.area();
    for (const auto& j : targets) {
      unit::unit_t& member = *j->unit;
      if (!(member.type_word() & 2u) || &member == &target_unit) continue;
      const h_rect_t<int> there = member.area();
      if (std::max(std::abs(there.left - at.left), std::abs(there.top - at.top)) != 1) continue;
      passive_source_t own{nullptr, &member};
      strike_t strike = strike_on(*j, own, target, warded, hp_target);
      bool unused = false;
      total += compute_attack_damage(strike, unused);
      joined = true;
    }
  }
  // With no neighbour to join in, or for an ordinary record, the user strikes alone.
  if (!joined) {
    bool death = false;
    strike_t strike = strike_on(*user, source, target, warded, hp_target);
    strike.follow_up = follow_up;
    strike.action = this;
    strike.subject = &subject;
    strike.instant_death = &death;
    total = compute_attack_damage(strike, pierce);
    if (death && (params.b & 0x80) && use && use->item_id != 0) {
      bt_message_t text = bt_text_plain(text_item_breaks);
      unit::unit_message_name(text, target_unit);
      game_id_colored_name(text, std::uint32_t(use->item_id));
      order->push_show_log<4>(text.body);
    }
  }
  if (!std::isfinite(total)) {
    debug_log("attack 0x%08x: damage %f is not a number of HP; the hit changes nothing",
              static_cast<unsigned>(record->skill_id), total);
    return false;
  }
  // The count stops at INT_MAX, as one more would overflow a signed integer.
  if (total > 0.0)
    if (unit::npc_unit_t* npc = as_npc(target_unit); npc && npc->ai_memory().ai_value7 != INT_MAX)
      ++npc->ai_memory().ai_value7;
  const bool critical = subject.state >= 3;
  if (!warded)
    return deal_attack_damage(subject, target, *user, source, hp_target, total, pierce, subject.instant_death, critical,
                              follow_up, false);
  // The roles swap: the user is damaged from its own earlier HP, the target becomes the dealer
  // with its own passives, and the changes go to the order's user subject. Critical and death
  // marks still come from the original subject.
  subject.turned_back = true;
  passive_source_t target_source{nullptr, &target_unit};
  return deal_attack_damage(order->user_subject, *user, target, target_source, hp_user, total, pierce,
                            subject.instant_death, critical, follow_up, true);
}

bool attack_t::deal_attack_damage(act::subject_t& subject, combatant_t& damaged, combatant_t& dealer,
                                  passive_source_t& source, double hp_before, double damage, bool pierce,
                                  bool instant_death, bool critical, bool follow_up, bool turned_back)
{
  unit::unit_t& d_unit = *damaged.unit;
  unit::unit_t& a_unit = *dealer.unit;
  damaged.amount += damage;
  double remaining = hp_before - damage;
  bool knocked_out = false;
  // A unit with the knocked-out flag is left at 1 HP instead of falling. If it struck itself, only
  // the mark is set and the function returns before its HP changes.
  if ((record_flags69(d_unit) & record_knocked_out) && remaining < 1.0) {
    if (&a_unit == &d_unit) {
      subject.self_ko_mark = 1;
      return true;
    }
    remaining = 1.0;
    knocked_out = true;
    if (system) {
      system->turns.note_knocked_out(d_unit.id);
    }
    if (unit::npc_unit_t* npc = as_npc(d_unit)) {
      unit::npc_unit_t* by = as_npc(a_unit);
      // The depth is one more than the dealer's, at least 1, and the smallest one met is kept. A
      // dealer at depth 2 gives 3: a unit at 0 or 5 becomes 3, one at 2 stays at 2.
      const std::int32_t k = by ? std::max(1, by->ai_memory().knockout_depth + 1) : 1;
      std::int32_t& depth = npc->ai_memory().knockout_depth;
      depth = depth == 0 ? k : std::min(depth, k);
    }
  }
  set_vital(damaged, vital_hp, remaining);
  note_vital_change(subject, damaged, vital_hp, remaining, hp_before, -damage, knocked_out);
  if (damage > 0.0)
    if (unit::npc_unit_t* npc = as_npc(d_unit)) npc->ai_memory().ai_value15 |= a_unit.type_word();

  if (turned_back) {
    auto& dealers = order->turned_back_dealers;
    // The turned-back line is written once per dealer id in an order, however many hits it sends
    // back.
    const bool met = std::any_of(dealers.begin(), dealers.end(), [&](const auto& e) { return e.first == a_unit.id; });
    if (!met) {
      dealers.emplace_back(a_unit.id, a_unit.cell);
      const bool named = bt_text_find(1, std::uint32_t(record->skill_id)) != nullptr;
      bt_message_t text = bt_text_plain(named ? text_turned_back_skill : text_turned_back);
      if (named) bt_message_put_skill(text, std::uint32_t(record->skill_id));
      unit::unit_message_name(text, a_unit);
      order->push_show_log<3>(text.body);
    }
  }

  // Objects hurting objects write no HP lines. An instant death replaces both the critical line
  // and the amount.
  const bool both_objects = (record_flags70(d_unit) & record_object) && (record_flags70(a_unit) & record_object);
  if (subject.hp_change && !both_objects) {
    if (instant_death) {
      order->push_show_log<4>(bt_text_plain(text_instant_death).body);
    } else {
      if (critical) order->push_show_log<4>(bt_text_plain(text_critical).body);
      const double delta = subject.hp_change->delta;
      push_amount_line(*order, delta <= 0.0 ? text_hp_lost : text_hp_gained, d_unit, delta);
      if (damaged.log_shown) *damaged.log_shown = true;
    }
  }
  // Lines queued during the computation, such as those of weapon_texts, follow the hit's own.
  // Clearing them keeps the next hit from repeating them.
  for (const auto& pending : damaged.pending_texts) order->push_show_log<4>(*pending);
  damaged.pending_texts.clear();

  if (damage > 0.0 && reacts(subject) && !(params.word_e & word_e_no_reactions)) {
    damaged.affected = true;
    if (order->flags & 1u) subject.reactions.push_back(12);
    const double hp_now = d_unit.hp();
    if (hp_now >= 1.0) {
      // Reaction 15 marks the crossing to 20 percent or below, not each hit under it. Percentages
      // are truncated: with 200 maximum HP, going from 42 (21) to 41 (20.5, so 20) triggers it,
      // and a further hit does not. The maximum is tested first to avoid dividing by zero.
      if (damaged.max_hp > 0.0 && hp_percent(hp_before, damaged.max_hp) >= 21 &&
          hp_percent(hp_now, damaged.max_hp) <= 20)
        subject.reactions.push_back(15);
    } else {
      // Units are on the same side when the low bytes of their type words are both zero or both
      // nonzero.
      const bool same_side = ((a_unit.type_word() & 0xFFu) == 0) == ((d_unit.type_word() & 0xFFu) == 0);
      subject.reactions.push_back(same_side ? 16 : 17);
    }
  }

  const hit_t hit{*this, params, subject, damaged, dealer, source, damage, pierce, follow_up};
  cure_conditions_on_hit(hit);
  // Records of the joined kind drain nothing and draw no retaliation, even when the user struck
  // alone.
  if (!(params.b & 0x10)) {
    drain_tp_on_hit(hit);
    retaliate(hit);
    drain_hp_on_hit(hit);
  }
  // HP is read afresh here, after the follow-ups above, so only a unit still standing transforms.
  if (damage > 0.0 && d_unit.hp() >= 1.0) transform_on_hit(hit);
  split_on_hit(hit);
  reinforce_on_hits(hit);
  return true;
}

}  // namespace tobiro::battle::logic
