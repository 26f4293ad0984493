// Moving the user: retreating ends the stay on the floor, walking plans a
// walk along the user's facing that may swap places with the party's
// valets, and dashing moves the user at once, pushing the valets it lands
// on out of its way.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class retreat_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class walk_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  // Only plans: every unit stays where it was; the plan goes into the
  // user's participant. True when the planned end differs from the start.
  bool before_compute(targets_t& targets) override;
};

class dash_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

}  // namespace tobiro::battle::logic
