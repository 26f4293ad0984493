// Actions that put conditions on units: the condition of a record, with a
// chance by distance and reflection onto the user; the conditions an
// attacker's passives inflict; the answers to bad conditions and holds
// gained during a use; and one of up to three conditions at random for
// the greedy.
#pragma once

#include <vector>

#include "battle/logic/actions/condition_granting.h"

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::battle::logic {

// Marks the subject as one the use had no effect on; the first time for
// its unit, the log says so.
void show_no_effect(action_t& action, act::subject_t& subject, combatant_t& target);

class condition_t final : public base_add_condition_t, public has_is_hit_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  std::int32_t chance_roll(combatant_t& target, const info::conditioninf_t& condition) override;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;

 private:
  // Susceptible, and the resistance roll passed; the roll is made once per
  // unit.
  bool condition_lands(combatant_t& participant, const info::conditioninf_t& condition, bool own_roll_only);
  bool grant_list(act::subject_t& presented, combatant_t& receiver, combatant_t& source,
                  const std::vector<const info::conditioninf_t*>& conditions, act::subject_t* reflected);
};

// The engine's action after attacks: the conditions of the user's
// passive 2 (or of the item used) on every target hit, and those of
// passive 62 on the user first.
class inflict_t final : public base_add_condition_t, public has_global_before_compute_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  std::int32_t chance_roll(combatant_t& target, const info::conditioninf_t& condition) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;
  bool before_compute(targets_t& targets) override;
  bool counts_for_result() const override { return false; }

 private:
  // The passive entry being tried: its chances by kind class.
  const info::passiveinf_t* passive_params = nullptr;
};

// After the targets: units with passive 114 answer the bad conditions they
// gained during the use.
class bad_condition_t final : public base_add_condition_t, public has_global_after_compute_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  void after_compute(targets_t& targets, std::int32_t reached) override;
};

// After the targets: a user with passive 120 that seized a unit gains its
// conditions.
class hug_condition_t final : public base_add_condition_t, public has_global_after_compute_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  void after_compute(targets_t& targets, std::int32_t reached) override;
};

// One of the record's conditions, drawn at random, on a target with
// passive 78.
class greed_t final : public base_add_condition_t {
 public:
  using base_add_condition_t::base_add_condition_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

}  // namespace tobiro::battle::logic
