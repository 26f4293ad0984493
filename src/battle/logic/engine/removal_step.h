// The units a use takes off the field, settled inside the use: a target
// that turned into others or fell, a unit its flight shoved to death, the
// user felled by what it set off. Each leaves the unit map once, its
// defeat is told in the use's action (experience, level-ups, drops as the
// action's sub-orders) and the action's fallen-unit presentation shows it
// go. When the last boss falls, the rest of its side goes with it.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

#include "battle/logic/actions/use_protocol.h"

namespace tobiro::battle::logic {

class removal_step_t {
 public:
  removal_step_t(const skill_use_t& use, const info::skillinf_t& record, combatant_t& user);

  // After the actions applied to a target: the target turns into, splits
  // into or breaks apart into the units its hits asked for, then leaves
  // when it is gone.
  void settle_target(act::action_t& order, act::subject_t& subject, combatant_t& target);
  // After the whole use: every target again (the after phase may have
  // felled it), the units shoved along by a flight, the user, and any
  // other unit the use left below 1 HP.
  void settle_use(act::action_t& order, const targets_t& targets);
  // When the use felled a boss: its side's reserves, and after the last
  // boss every unit of the hostile side leaves.
  void present_boss_fall(act::action_t& order);

 private:
  // The removal of one participant whose outcome says it left (`doa` not
  // 0); its kind goes to `dead_reason`. Whether it was removed.
  bool remove(act::action_t& order, std::int32_t& doa, std::int32_t& dead_reason, battle::unit_t* other,
              battle::unit_t& dead, bool suppressed);
  // Takes the unit off the field once per use and settles its defeat as
  // its class asks.
  void record_removal(act::action_t& order, unit::unit_t& unit, std::int32_t kind);
  // A unit the use left below 1 HP counts as fallen; one a builder took
  // away keeps that outcome.
  void settle_fallen(act::action_t& order, unit::unit_t& unit, battle::unit_t* other, bool suppressed);

  const skill_use_t& use_;
  const info::skillinf_t& record_;
  combatant_t& user_;
  std::unordered_set<std::int32_t> killed_bosses_;
  std::set<std::int32_t> handled_;
  // The removed units stay alive until the use is over.
  std::vector<std::shared_ptr<battle::unit_t>> removed_;
};

}  // namespace tobiro::battle::logic
