// How the skill engine drives the actions of one use: which records make
// actions and in which order, the engine's own actions, and the phases
// before, per target and after.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

using action_list_t = std::vector<std::unique_ptr<action_t>>;

// One action per record of the use, then the engine's own actions the use
// asks for.
action_list_t create_use_actions(act::action_t& order, combatant_t& user, const targets_t& targets,
                                 std::set<std::int32_t>& appraised_items, skill_use_t& use);

// The engine's own part of the per-target step: it may turn the use away
// from a target or decide a miss before any action is asked, and it
// writes its outcome texts before the actions apply. The null gate does
// neither.
class target_gate_t {
 public:
  virtual ~target_gate_t() = default;
  // -1 let the actions decide, 0 a miss, 1 turned away.
  virtual std::int32_t engine_state(const combatant_t& /*target*/) { return -1; }
  virtual void outcome_texts(act::action_t& /*order*/, act::subject_t& /*subject*/, combatant_t& /*target*/) {}
  // A target the actions may reach but that the use misses all the same.
  virtual bool misses(const combatant_t& /*target*/) { return false; }
  // The engine's own steps once the actions applied to a target.
  virtual void after_apply(act::action_t& /*order*/, act::subject_t& /*subject*/, combatant_t& /*target*/) {}
};

// Runs the before phase, the hit decision and apply of every target in
// order, and the after phase.
void run_action_protocol(act::action_t& order, action_list_t& actions, combatant_t& user, targets_t& targets,
                         target_gate_t& gate);

// One run of the engine over a use whose participants are captured: takes
// the use's serial, starts the order with its user, makes the actions,
// drives them and destroys them.
void run_use_actions(act::action_t& order, combatant_t& user, targets_t& targets,
                     std::set<std::int32_t>& appraised_items, skill_use_t& use, target_gate_t& gate);

// The record's target mask admits the unit.
bool record_admits(const info::skillinf_t& record, const unit::unit_t& unit);

}  // namespace tobiro::battle::logic
