// Moving a unit's level up or down by a step that depends on its side,
// with the HP its higher maximum brings.
#pragma once

#include <cstdint>
#include <string>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class level_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;

 private:
  // The record's step for the unit's kind class.
  std::int32_t step_for(const unit::unit_t& unit) const;
};

struct level_change_t {
  // The log line of the change; empty when none.
  std::u16string text;
  // 2 a new best level, 1 up, -1 down, 0 unchanged.
  std::int32_t kind = 0;
  bool changed = false;
};

// Changes the unit's level by the step (never below 1; the unit caps it
// at its maximum); a higher maximum HP adds its whole gain to the HP.
level_change_t change_level(unit::unit_t& unit, std::int32_t step);

}  // namespace tobiro::battle::logic
