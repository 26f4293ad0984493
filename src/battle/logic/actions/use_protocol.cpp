/*
 * Turns one use of a skill into a list of actions and plays them on its targets. run_use_actions
 * fills in the user's side of the order, has create_use_actions build the list and passes it to
 * run_action_protocol. That function walks the list front to back in each phase, so the order of
 * creation decides which action acts first. The phases share the order's result and the state of
 * each target's subject, which the gate can set before the actions are asked.
 */
#include "battle/logic/actions/use_protocol.h"

#include <algorithm>
#include <cmath>

#include "battle/logic/actions/effect_records.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/actions/record_fields.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/unit_base.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace tobiro::battle::logic {

namespace {

// The engine's special case reads bit 1 instead of bit 0 of an attack's
// request for the condition action.
bool special_request(const combatant_t& user, const skill_use_t& use, const info::skillinf_t& skill,
                     const info::skillinf_t* item)
{
  // All conditions must hold together. An item use, a nonzero cost word or a missing current
  // record falls back to bit 0.
  const info::unitinf_t* current = user.unit->current_record;
  return current && (current->flags72 & 0x40) && (effect_flag_word(skill) & 0x80) && !item && use.cost_word == 0;
}

const info::skillinf_t* item_record_of(const skill_use_t& use)
{
  // Null means the use is no item use, and the callers test for exactly that.
  return use.record && use.record->effect_kind == effect_kind_item ? use.record : nullptr;
}

// The direction a target turns to face its user, -1 for none.
std::int32_t facing_toward_user(unit::unit_t& target, unit::unit_t& user)
{
  if (&target == &user) return -1;
  const h_rect_t<int> target_area = target.effective_area();
  const h_rect_t<int> user_area = user.effective_area();
  // Equal areas would give a zero vector, so the target takes the direction opposite to the
  // user's: 6 becomes (6 + 4) % 8 = 2. A user direction outside 0 to 7 gives -1.
  if (target_area == user_area) return user.dir >= 0 && user.dir < 8 ? (user.dir + 4) % 8 : -1;
  const float_pair from = rect_center(target_area);
  const float_pair to = rect_center(user_area);
  return dir_from_vector(to.x - from.x, to.y - from.y);
}

// The hit decision of one target over the actions in creation order.
void decide_hit(act::subject_t& subject, action_list_t& actions, combatant_t& target)
{
  // The state stays as it was when no record admits the target. The first admitted action sets 2,
  // the first one with a hit test drops it to 0, and a hit sets 2 again and ends the search. So
  // untested, miss, hit runs 2, 0, 2, while an untested action after a miss does not raise the
  // state.
  bool took_part = false;
  bool hit_tested = false;
  for (const auto& action : actions) {
    if (!record_admits(*action->record, *target.unit)) continue;
    if (!took_part) {
      took_part = true;
      subject.state = 2;
    }
    if (!(effect_flag_word(*action->record) & effect_flag_hit_test)) continue;
    if (!hit_tested) {
      hit_tested = true;
      subject.state = 0;
    }
    auto* test = dynamic_cast<has_is_hit_t*>(action.get());
    // A record that asks for a hit test but whose action has no is_hit counts as a hit.
    if (!test || test->is_hit(target)) {
      subject.state = 2;
      return;
    }
  }
}

}  // namespace

bool record_admits(const info::skillinf_t& record, const unit::unit_t& unit)
{
  const std::uint32_t type_word = unit.type_word();
  return data::skill_target_filter(record.target_filter, static_cast<std::uint8_t>(type_word),
                                   static_cast<std::uint8_t>(type_word >> 8));
}

action_list_t create_use_actions(act::action_t& order, combatant_t& user, const targets_t& targets,
                                 std::set<std::int32_t>& appraised_items, skill_use_t& use)
{
  action_list_t actions;
  const info::skillinf_t* skill = use.applied_record();
  if (!skill) return actions;
  const info::skillinf_t* item = item_record_of(use);
  // The value is a mask, not a bit index: 2 tests bit 1 and 1 tests bit 0.
  const std::uint8_t request_bit = special_request(user, use, *skill, item) ? 2 : 1;
  bool attack_seen = false;
  bool condition_requested = false;
  for (const info::skillinf_t* r : skill_effect_records(*skill)) {
    if (r->effect_kind == effect_kind_attack) {
      attack_seen = true;
      // Requests are gathered over all attack records and answered after the loop, so two asking
      // attacks still give one condition action, placed behind the record actions.
      if (first_param_byte(*r, 0) & request_bit) condition_requested = true;
    }
    // make_action may return null for a record; nothing is listed then, yet the attack flags above
    // still count.
    if (auto action = make_action(&order, &user, &appraised_items, &use, r, item)) actions.push_back(std::move(action));
  }
  if (condition_requested) actions.push_back(make_inflict_action(&order, &user, &appraised_items, &use, item));
  // One bearer of the passive is enough, user or target, and several still add a single action.
  const bool bad_conditions = user.unit->has_passive(info::passive_bad_conditions) ||
                              std::any_of(targets.begin(), targets.end(), [](const auto& t) {
                                return t->unit->has_passive(info::passive_bad_conditions);
                              });
  if (bad_conditions) actions.push_back(make_bad_condition_action(&order, &user, &appraised_items, &use, item));
  if (user.unit->has_passive(info::passive_hug_conditions))
    actions.push_back(make_hug_condition_action(&order, &user, &appraised_items, &use, item));
  const std::uint32_t type_word = user.unit->type_word();
  if ((type_word & 0xFFu) != 0 && !item) {
    const std::uint8_t flag = attack_seen && (type_word & 1u) ? 1 : 0;
    actions.push_back(make_auto_capture_action(&order, &user, &appraised_items, &use, item, flag));
  }
  return actions;
}

void run_action_protocol(act::action_t& order, action_list_t& actions, combatant_t& user, targets_t& targets,
                         target_gate_t& gate)
{
  order.result = 0;
  for (const auto& action : actions) {
    auto* before = dynamic_cast<has_global_before_compute_t*>(action.get());
    if (!before) continue;
    // An action that does not count still runs, but its return value is dropped and the result
    // stays untouched.
    if (!before->counts_for_result()) {
      before->before_compute(targets);
      continue;
    }
    // 1 records that a counting action ran, 2 that one returned true. A later false does not lower
    // a 2.
    if (order.result == 0) order.result = 1;
    if (before->before_compute(targets)) order.result = 2;
  }

  std::int32_t reached = 1;
  // The targets the use started with; only the after phase adds more.
  const std::size_t count = targets.size();
  // The bound is fixed before the loop, so a participant appended while it runs gets no hit
  // decision or apply of its own.
  for (std::size_t i = 0; i < count; ++i) {
    combatant_t& target = *targets[i];
    act::subject_t& subject = subject_in(order, *target.unit);
    // A state from the engine skips both the miss test and decide_hit, and the target does not
    // count as reached.
    if (const std::int32_t engine = gate.engine_state(target); engine >= 0) {
      subject.state = engine;
    } else {
      // Reached means left to the actions, even if the target is then missed; the after phase
      // receives this value.
      reached = 2;
      if (gate.misses(target))
        subject.state = 0;
      else
        decide_hit(subject, actions, target);
      // A hit raises the result from 0 only, so a 1 left by the before phase stays 1 here.
      if (order.result == 0 && subject.state >= 2) order.result = 2;
    }
    gate.outcome_texts(order, subject, target);
    for (const auto& action : actions) {
      if (!record_admits(*action->record, *target.unit)) continue;
      if (!action->apply(subject, target, targets)) continue;
      // A direction other than -1 means the target has already turned during this use, so the
      // first hostile action that applies and yields a direction decides the facing.
      if (!data::effect_is_hostile(*action->record) || subject.direction != -1) continue;
      const std::int32_t dir = facing_toward_user(*target.unit, *user.unit);
      if (dir < 0) continue;
      target.unit->dir = dir;
      subject.direction = dir;
    }
    // Read after the applies, since they receive the subject and can raise its state. No later
    // target lowers a 3.
    if (subject.state >= 3) order.result = 3;
    gate.after_apply(order, subject, target);
  }

  for (const auto& action : actions)
    if (auto* after = dynamic_cast<has_global_after_compute_t*>(action.get())) after->after_compute(targets, reached);
}

void run_use_actions(act::action_t& order, combatant_t& user, targets_t& targets,
                     std::set<std::int32_t>& appraised_items, skill_use_t& use, target_gate_t& gate)
{
  // Set before the first action is made, so whatever reads the serial while actions are built or
  // run sees this use's number.
  current_use_serial = take_effect_serial();
  const unit::unit_t& unit = *user.unit;
  order.user_id = unit.id;
  order.user_area = unit.area();
  order.user_subject = std::move(*make_subject(unit));
  action_list_t actions = create_use_actions(order, user, targets, appraised_items, use);
  run_action_protocol(order, actions, user, targets, gate);
}

}  // namespace tobiro::battle::logic
