// The party's TP as the effect of a use: TP for the player when the use
// hurt somebody, and the lowering of a party value (TP or another) of the
// user's or the target's side.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// Once per use, after the targets: the record's amount of TP for the
// player, when a player-side use hurt a target.
class add_tp_t final : public action_t, public has_global_after_compute_t {
 public:
  using action_t::action_t;
  void after_compute(targets_t& targets, std::int32_t reached) override;
};

// Lowers the selected value by the record's amount; TP with its texts and
// reactions.
class down_mtg_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

}  // namespace tobiro::battle::logic
