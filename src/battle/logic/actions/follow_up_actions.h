// Effects a use has once, outside its targets: the hunger restarts, a
// reservation is filed or cancelled, a follow-up skill of the player or a
// command is queued for the battle controller.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class reset_hunger_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

// Files a reservation of its variant (1 to 3) for the user, or cancels the
// reservations of its key when the turn count is negative.
template <std::int32_t Variant>
class reserve_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};
extern template class reserve_t<1>;
extern template class reserve_t<2>;
extern template class reserve_t<3>;

// Queues the record's skill as the player's next use, after this one.
class ensuite_t final : public action_t, public has_global_after_compute_t {
 public:
  using action_t::action_t;
  void after_compute(targets_t& targets, std::int32_t reached) override;
};

// Queues the record's skill as a command of the player at its priority.
class handover_t final : public action_t, public has_global_after_compute_t {
 public:
  using action_t::action_t;
  void after_compute(targets_t& targets, std::int32_t reached) override;
};

}  // namespace tobiro::battle::logic
