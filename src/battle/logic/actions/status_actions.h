// Actions on the conditions a unit already has: bringing its condition
// icons up to date, copying the user's conditions onto it, and cures,
// either of each target hit or of whole sides after the targets.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// Shows the target's condition icons, and the user's when the record asks;
// it acts on every target it is called for, hit or not.
class balloon_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// Copies the user's conditions that may pass to the target's side.
class copy_conditions_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// Cures the record's condition (INT_MIN: every curable one): on each
// target hit, or, when the record names a side, on every unit of it after
// the targets.
class refresh_t final : public action_t, public has_global_after_compute_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
  void after_compute(targets_t& targets, std::int32_t reached) override;

 private:
  bool area_cure() const;
  void cure(combatant_t& participant, bool show);
};

}  // namespace tobiro::battle::logic
