// Lasting changes of the player's maximum HP and the party's maximum MP for
// the rest of the dungeon run.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class append_vital_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  // Only the player's unit takes the bonuses.
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

}  // namespace tobiro::battle::logic
