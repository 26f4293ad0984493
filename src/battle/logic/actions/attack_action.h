// The action that hurts: it decides whether the attack connects with each
// target, has the damage computed, takes it from the target (or from the
// user when the target wards it), writes the hit's lines and reactions
// and runs the follow-ups of a hit.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/attack_params.h"

namespace tobiro::battle::logic {

struct strike_t;

class attack_t final : public action_t, public has_is_hit_t, public has_global_before_compute_t {
 public:
  attack_t(act::action_t* order, combatant_t* user, std::set<std::int32_t>* appraised_items, skill_use_t* use,
           const info::skillinf_t* record, const info::skillinf_t* item);

  using action_t::apply;
  bool apply(act::subject_t& subject, combatant_t& target, targets_t& targets) override;
  bool is_hit(combatant_t& target) override;
  bool before_compute(targets_t& targets) override;
  bool counts_for_result() const override { return false; }

  // Applies one computed hit of `damage` to `damaged`, dealt by `dealer`
  // whose HP stood at `hp_before`. Always true.
  bool deal_attack_damage(act::subject_t& subject, combatant_t& damaged, combatant_t& dealer, passive_source_t& source,
                          double hp_before, double damage, bool pierce, bool instant_death, bool critical,
                          bool follow_up, bool turned_back);

  const attack_params_t params;

 private:
  bool hit_test(combatant_t& target);
  // A strike of this action's record by the attacker on the target, with
  // the use's item and template; the caller adds what only it knows.
  strike_t strike_on(combatant_t& attacker, passive_source_t& source, combatant_t& target, bool warded,
                     double hp_target) const;
};

}  // namespace tobiro::battle::logic
