// Curses on worn equipment: putting them on or lifting them, for each hit
// target or for the user's own gear once per use. A curse is a flag of the
// item in the inventory; only the player's side wears inventory items.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// A curse record with a chance curses or lifts one worn item picked at
// random; without one it curses or lifts everything the target wears.
class curse_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;

 private:
  bool apply_whole(act::subject_t& subject, combatant_t& target);
  bool lift_one(act::subject_t& subject, combatant_t& target);
  bool curse_one(act::subject_t& subject, combatant_t& target);
};

// Lifts the curses of the user's worn items (of one item type when the
// record names it); never fails.
class decurse_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

// 0 when the curse record would do something to the candidate, 2 when not.
std::int32_t estimate_curse(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                            std::int32_t extra);

}  // namespace tobiro::battle::logic
