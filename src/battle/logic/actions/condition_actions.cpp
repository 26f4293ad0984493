/*
 * Decides which conditions of a record or of passives take hold on units, and hands those that do
 * to the granting code. The classes share a pattern: susceptible screens the unit, lands_roll
 * calls back into the class's own chance_roll, where 1 lands outright, 0 leaves the matter to
 * resistances and a negative value fails, and give or give_simple applies and shows the result.
 * State passes between actions on the combatants: give notes bad conditions and holds there, and
 * the two after_compute methods read those notes, so they have to run after the grants they
 * answer.
 */
#include "battle/logic/actions/condition_actions.h"

#include <climits>
#include <cmath>
#include <utility>

#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/rule_hooks.h"
#include "battle/logic/actions/unit_terms.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/message_names.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_base.h"
#include "game_data/bt_config.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/item_record.h"
#include "game_data/store/random_draws.h"
#include "game_data/text/bt_text.h"

namespace tobiro::battle::logic {

namespace {

constexpr std::int32_t condition_sealed = 0x24000012;
constexpr std::int32_t message_no_effect_on_skill = 198;
constexpr std::int32_t message_no_effect = 199;
constexpr std::int32_t message_bad_answer = 217;
constexpr std::int32_t message_bad_answers = 218;
constexpr std::int32_t mark_hostile_condition = 12;

// The kind class whose duration the record gives the receiver: class 1
// counts as 2 for flagged conditions on floors of mode 3.
std::int32_t duration_class(const unit::unit_t& receiver, const info::conditioninf_t& condition)
{
  // The result indexes the first three of the record's int_params; the fourth is the level, so a
  // class beyond 2 would read the wrong number.
  const std::int32_t kind_class = kind_class_of(receiver.type_word());
  return kind_class == 1 && (condition.flags2 & 0x02) && rule_hooks()->floor_mode() == 3 ? 2 : kind_class;
}

bool is_warded(action_t& action, combatant_t& target, const info::conditioninf_t& condition)
{
  // A non-zero value is the id of the condition that replaces this one; without it there is
  // nothing to reflect and the ward is not consulted.
  return condition.value != 0 && action.ward_state(target) != 0;
}

// The target stands within one cell of the user's area.
bool touches(const h_rect_t<int>& user, const h_rect_t<int>& target)
{
  // Right and bottom lie one past the last cell, hence the minus one on the target and none on the
  // user. A user in column 5 (left 5, right 6) accepts 4 to 6: a target in column 6 touches, one
  // in column 7 does not.
  const auto within = [](int a, int low, int high) { return a >= low && a <= high; };
  const bool columns =
      within(target.left, user.left - 1, user.right) || within(target.right - 1, user.left - 1, user.right);
  const bool rows =
      within(target.top, user.top - 1, user.bottom) || within(target.bottom - 1, user.top - 1, user.bottom);
  return columns && rows;
}

// The chance raised by the user's passive-100 factors for the condition.
double with_chance_factors(const unit::unit_t& user, std::int32_t condition_id, double chance)
{
  const double base = chance;
  // Factors add up on the starting chance instead of multiplying: 0.4 with addends 1.5 and 2.0
  // gives 0.4 + 0.2 + 0.4 = 1.0, not 1.2. An addend of 0 is passed over, as it would take away the
  // whole starting chance.
  user.passive_query(info::passive_chance_factor, [&](const info::passiveinf_t& p) {
    if ((p.target1 == INT_MIN || p.target1 == condition_id) && p.addend != 0.0f)
      chance += (double(p.addend) - 1.0) * base;
    return false;
  });
  return chance;
}

std::int32_t draw_outcome(combatant_t& target, double chance)
{
  // A successful draw yields 0, not 1, so lands_roll still weighs the target's resistances.
  return Xorshift::chance(chance, roll_stream(target.unit->type_word())) ? 0 : -1;
}

float class_float(const info::passiveinf_t& p, std::int32_t kind_class)
{
  return kind_class == 0 ? p.addend : kind_class == 1 ? p.factor : p.turn_factor;
}

// The item-use text of the record: its message with the receiver's name
// and the used item's, by the kind in the item id's top byte.
std::u16string item_use_text(const action_t& action, const unit::unit_t& receiver)
{
  const float message = action.record->real_params[3];
  // The negated comparison also turns away a NaN parameter. The empty text makes give log nothing.
  if (!action.use || action.use->item_id == 0 || !(std::fabs(message) >= 1.0f)) return {};
  bt_message_t text = bt_text_plain(std::uint32_t(message));
  unit::unit_message_name(text, receiver);
  game_id_colored_name(text, std::uint32_t(action.use->item_id));
  return text.body;
}

}  // namespace

// --- condition_t ---

std::int32_t condition_t::chance_roll(combatant_t& target, const info::conditioninf_t& condition)
{
  const float near_chance = record->real_params[0];
  const float far_chance = record->real_params[1];
  double chance;
  // With a NaN far chance, distance plays no part and the near chance holds everywhere; with both
  // NaN the decision is left to resistances.
  if (std::isnan(far_chance)) {
    if (std::isnan(near_chance)) return 0;
    chance = near_chance;
  } else {
    chance = touches(user->unit->area(), target.unit->area()) ? near_chance : far_chance;
  }
  // Tested before the passives are applied: a record chance of 100 skips the resistance draw,
  // while 60 raised to 120 by a factor of 2 is still drawn and can be resisted.
  if (chance >= 100.0) return 1;
  chance = with_chance_factors(*user->unit, condition.id, chance);
  return draw_outcome(target, chance);
}

bool condition_t::condition_lands(combatant_t& participant, const info::conditioninf_t& condition, bool own_roll_only)
{
  if (!susceptible(*this, participant, &condition)) return false;
  // The memo is keyed by the unit alone, so is_hit and a later apply agree on one roll, and two
  // replacements rolled for the same user share the first outcome. Susceptibility is tested before
  // it and not remembered, as it can differ per condition.
  const auto [memo, fresh] = hits.try_emplace(participant.unit.get(), 0);
  if (fresh) memo->second = lands_roll(*this, participant, condition, own_roll_only) ? 1 : 0;
  return memo->second != 0;
}

bool condition_t::is_hit(combatant_t& target)
{
  const info::conditioninf_t* condition = data::find_conditioninf(record->first_param);
  if (!condition) return false;
  // A warded target counts as hit without a roll; the roll falls on the user in apply.
  if (is_warded(*this, target, *condition)) return susceptible(*this, target, condition);
  return condition_lands(target, *condition, false);
}

bool condition_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (subject.state < 2 || !takes_conditions(*target.unit)) return false;
  const info::conditioninf_t* condition = data::find_conditioninf(record->first_param);
  if (!condition) return false;
  std::vector<const info::conditioninf_t*> replacements;
  if (is_warded(*this, target, *condition)) {
    // The condition may name itself as a replacement, and then the record at hand serves. Ids
    // without a record are dropped; if neither is found, the condition goes to the target as if
    // there were no ward.
    for (std::int32_t id : {condition->value, condition->replacement2}) {
      const info::conditioninf_t* c = id == condition->id ? condition : data::find_conditioninf(id);
      if (c) replacements.push_back(c);
    }
  }
  if (replacements.empty()) {
    if (!condition_lands(target, *condition, false)) return false;
    return grant_list(subject, target, *user, {condition}, nullptr);
  }
  // Reflected conditions are rolled on the user by the chance alone, without the user's
  // resistances. The distance is then the user's to itself, so the near chance applies.
  std::erase_if(replacements, [&](const info::conditioninf_t* c) { return !condition_lands(*user, *c, true); });
  if (replacements.empty()) {
    show_no_effect(*this, subject, target);
    return false;
  }
  // The roles are swapped: the user receives, the target is the source, and the target's subject
  // goes along to show that it was not affected.
  return grant_list(order->user_subject, *user, target, replacements, &subject);
}

bool condition_t::grant_list(act::subject_t& presented, combatant_t& receiver, combatant_t& source,
                             const std::vector<const info::conditioninf_t*>& conditions, act::subject_t* reflected)
{
  const bool hit_test = (effect_flag_word(*record) & effect_flag_hit_test) || use->cost_word != 0;
  // The first condition stands for the whole list here, so the list must not be empty.
  if (hit_test && (conditions.front()->flags2 & 0x01) && !(record->flags81 & 0x20) && presented.unit_record &&
      (presented.unit_record->flags70 & 0x20) && (order->flags & 1))
    presented.marks.push_back(mark_hostile_condition);

  bool granted = false;
  for (const info::conditioninf_t* c : conditions) {
    const std::int32_t kind_class = duration_class(*receiver.unit, *c);
    // INT_MIN means that the record sets no duration; it passes through unchanged so that
    // add_to_unit picks one from the condition's own range.
    std::int32_t duration = record->int_params[kind_class];
    const float spread = record->real_params[2];
    if (duration != INT_MIN && spread >= 1.0f) duration += draw_uniform_int(duration_stream(), 0, std::int32_t(spread));
    std::int32_t extra = 0;
    // The source's passives count, which for a reflected condition are the target's.
    source.unit->passive_query(info::passive_extra_turns, [&](const info::passiveinf_t& p) {
      if (p.target1 == record->skill_id) extra += p.target2;
      return false;
    });
    if (reflected) show_no_effect(*this, *reflected, source);
    // The compound assignment calls give for the whole list; a short-circuiting "or" would stop at
    // the first success.
    granted |= give(*this, presented, receiver, *c, record->int_params[3], duration, extra, 1,
                    item_use_text(*this, *receiver.unit), {});
    if (c->id == condition_sealed)
      if (auto* npc = dynamic_cast<unit::npc_unit_t*>(source.unit.get()))
        npc->ai_memory().ai_value8 = data::bt_config_int_or(data::config_sealed_ai_value, 12);
  }
  return granted;
}

void show_no_effect(action_t& action, act::subject_t& subject, combatant_t& target)
{
  subject.no_effect = true;
  const unit::unit_t& unit = *target.unit;
  // The log is limited to one line per unit id in the order, as emplace reports false once the id
  // is there. A ward that reflects two conditions therefore logs once.
  if (!action.order->no_effect_units.emplace(unit.id, horizontal_t<int>{unit.area().left, unit.area().top}).second)
    return;
  const std::int32_t skill_id = action.use && action.use->record ? action.use->record->skill_id : 0;
  const bool named = skill_id != 0 && bt_text_find(1, std::uint32_t(skill_id)) != nullptr;
  bt_message_t text = bt_text_plain(named ? message_no_effect_on_skill : message_no_effect);
  if (named) bt_message_put_skill(text, std::uint32_t(skill_id));
  unit::unit_message_name(text, unit);
  action.order->push_show_log<3>(text.body);
}

// --- inflict_t ---

std::int32_t inflict_t::chance_roll(combatant_t& target, const info::conditioninf_t&)
{
  // Reads passive_params, which apply and before_compute set before rolling. A value of 100 or
  // more skips the resistance draw, 1 up to 100 leaves just the resistances, and 0.25 has to pass
  // a draw first.
  if (!passive_params) return -1;
  const double chance = class_float(*passive_params, target.kind_class);
  if (chance >= 100.0) return 1;
  if (chance >= 1.0) return 0;
  if (chance > 0.0) return draw_outcome(target, chance);
  return -1;
}

bool inflict_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (subject.state < 2 || !takes_conditions(*target.unit) || use->cost_word != 0) return false;
  data::passive_counts_t entries;
  const data::item_t* item_copy = use->item_copy.get();
  const info::unitinf_t* item_record = item_copy ? item_copy->record : nullptr;
  // For a used item of type 6 or 7 its own passives replace the user's; the two are not added
  // together.
  if (item_record && (item_record->type == 6 || item_record->type == 7))
    entries = data::passive_map_sum(*data::item_passives(*item_copy, 0, true), info::passive_inflicted);
  else
    entries = user->unit->passive_entries(info::passive_inflicted);
  bool granted = false;
  for (const auto& [passive, count] : entries) {
    passive_params = passive;
    const info::conditioninf_t* condition = data::find_conditioninf(passive->target1);
    // susceptible also rejects a missing record, so it must come before is_warded, which
    // dereferences it. Warded targets are skipped and nothing is reflected.
    if (!susceptible(*this, target, condition) || is_warded(*this, target, *condition)) continue;
    // A passive held three times gives up to three attempts at one grant: the count raises the
    // odds but does not stack the condition.
    for (std::uint32_t attempt = 0; attempt < count; ++attempt) {
      if (!lands_roll(*this, target, *condition, false)) continue;
      if (!give_simple(*this, subject, target, *condition, INT_MIN, passive->target2, 1)) continue;
      granted = true;
      break;
    }
  }
  if (granted && record->first_param != 0) target.status_changed = true;
  return granted;
}

bool inflict_t::before_compute(targets_t&)
{
  unit::unit_t& self = *user->unit;
  for (const auto& [passive, count] : self.passive_entries(info::passive_self_inflicted)) {
    const info::conditioninf_t* condition = data::find_conditioninf(passive->target1);
    if (!condition || !takes_conditions(self) || !susceptible(*this, *user, condition)) continue;
    passive_params = passive;
    // One attempt per passive, whatever its count. The show code 0 keeps a condition the user
    // already has from repeating its code.
    if (lands_roll(*this, *user, *condition, false) &&
        give_simple(*this, order->user_subject, *user, *condition, INT_MIN, 0, 0))
      user->status_changed = true;
  }
  return true;
}

// --- bad_condition_t ---

void bad_condition_t::after_compute(targets_t& targets, std::int32_t)
{
  std::vector<combatant_t*> participants{user};
  for (const auto& t : targets) participants.push_back(t.get());
  for (combatant_t* p : participants) {
    if (p->lowest_bad_condition == 0 || !p->unit->has_passive(info::passive_bad_conditions)) continue;
    act::subject_t& subject = subject_for(*p->unit);
    // The text is built before the grants below, because give may itself change the lowest bad
    // condition and the count it is made from.
    bt_message_t text = bt_text_plain(p->bad_condition_count > 1 ? message_bad_answers : message_bad_answer);
    unit::unit_message_name(text, *p->unit);
    const std::u16string name(bt_text_view(1, std::uint32_t(p->lowest_bad_condition)));
    bt_text_replace_tag(text, bt_tag_str, name.c_str(), nullptr);
    std::u16string line = text.body;
    bool granted = false;
    for (const auto& [passive, count] : p->unit->passive_entries(info::passive_bad_conditions)) {
      const info::conditioninf_t* condition = data::find_conditioninf(passive->target1);
      if (!condition) continue;
      // give logs the line only on success, so clearing it afterwards keeps the answer from being
      // announced again for the next passive.
      if (give(*this, subject, *p, *condition, passive->target2, INT_MIN, 0, 1, {}, line)) {
        granted = true;
        line.clear();
      }
    }
    if (granted) show_unit_status(*order, *p);
  }
}

// --- hug_condition_t ---

void hug_condition_t::after_compute(targets_t&, std::int32_t)
{
  if (!user->hold_granted || !user->unit->has_passive(info::passive_hug_conditions)) return;
  act::subject_t& subject = subject_for(*user->unit);
  bool granted = false;
  for (const auto& [passive, count] : user->unit->passive_entries(info::passive_hug_conditions)) {
    const info::conditioninf_t* condition = data::find_conditioninf(passive->target1);
    if (!condition || !give(*this, subject, *user, *condition, passive->target2, INT_MIN, 0, 1, {}, {})) continue;
    granted = true;
    // A subject still in state 0 is lifted to 2, the lowest state the apply methods here accept.
    if (subject.state == 0) subject.state = 2;
  }
  if (granted) show_unit_status(*order, *user);
}

// --- greed_t ---

bool greed_t::apply(act::subject_t& subject, combatant_t& target)
{
  if (subject.state < 2 || !takes_conditions(*target.unit) || use->cost_word != 0 ||
      !target.unit->has_passive(info::passive_greedy))
    return false;
  std::vector<const info::conditioninf_t*> conditions;
  for (std::int32_t id : {record->int_params[0], record->int_params[1], record->int_params[2]})
    if (const info::conditioninf_t* c = data::find_conditioninf(id)) conditions.push_back(c);
  action_stream_t& stream = duration_stream();
  // Shuffles by swapping each entry with one at or before it. Three conditions cost two draws, a
  // single one none.
  for (std::size_t i = 1; i < conditions.size(); ++i) {
    const auto j = std::size_t(draw_uniform_int(stream, 0, std::int32_t(i)));
    if (j != i) std::swap(conditions[i], conditions[j]);
  }
  for (const info::conditioninf_t* c : conditions) {
    // No chance or resistance is rolled, and first_param is the duration here, not a condition id.
    // The next condition gets its turn only when this one did not take.
    if (!give_simple(*this, subject, target, *c, record->first_param, 0, 1)) continue;
    target.status_changed = true;
    return true;
  }
  return false;
}

}  // namespace tobiro::battle::logic
