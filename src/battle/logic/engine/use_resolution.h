// The engine's own rules around the actions of a use, target by target:
// which targets the use turns away, which it misses whatever the actions
// say, and what a hit sets off (a counter, the target's trigger passives,
// a boss's counter skill) once the actions applied.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/logic/actions/use_protocol.h"
#include "battle/logic/engine/removal_step.h"

namespace tobiro::battle::logic {

// 0 consults the user's passive, 1 always applies it, other values never.
struct passive_list_modes_t {
  std::int32_t required_all = 0;  // passive 116
  std::int32_t required_any = 0;  // passive 130
};

// An attack that asks for it puts the valets among the targets first,
// keeping the order within both groups.
void put_valets_first(const action_list_t& actions, targets_t& targets);

class use_resolution_t final : public target_gate_t {
 public:
  // The actions are read when the targets are walked.
  use_resolution_t(const skill_use_t& use, const info::skillinf_t& record, combatant_t& user,
                   const action_list_t& actions, passive_list_modes_t modes);

  std::int32_t engine_state(const combatant_t& target) override;
  void outcome_texts(act::action_t& order, act::subject_t& subject, combatant_t& target) override;
  bool misses(const combatant_t& target) override;
  void after_apply(act::action_t& order, act::subject_t& subject, combatant_t& target) override;
  // Once the actions are done: the units the use took off the field, then,
  // after the sub-order hook, the fall of the last boss.
  removal_step_t& removal() { return removal_; }

 private:
  bool suppressed() const;
  bool out_of_reach(const unit::unit_t& target) const;
  bool lacks_required(const unit::unit_t& target) const;
  // Whether a counter was queued.
  bool counter(const act::subject_t& subject, combatant_t& target) const;
  // Whether a trigger fired.
  bool triggers(const act::subject_t& subject, combatant_t& target) const;
  // Whether a counter skill was queued.
  bool counter_skill(act::action_t& order, const act::subject_t& subject, combatant_t& target) const;

  const skill_use_t& use_;
  const info::skillinf_t& record_;
  combatant_t& user_;
  const action_list_t& actions_;
  bool user_on_pit_ = false;
  std::vector<std::int32_t> required_all_;
  std::vector<std::int32_t> required_any_;
  removal_step_t removal_;
};

}  // namespace tobiro::battle::logic
