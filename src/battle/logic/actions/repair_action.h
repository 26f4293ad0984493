// Repairs: raising one vital value of the target (HP, or the party's MP,
// TP or DP) by an amount from the record, or lowering it when the target
// turns repairs against itself; and what the AI expects of such a record.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class repair_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// The target's passive 45 turns the record's repairs into its own factor:
// one of its entries has a mask (the one for the user's side relative to
// the target's) that the record does not pass.
bool repair_blocked_by_passive45(const info::skillinf_t& record, const unit::unit_t& user, const unit::unit_t& target);

// 0 when the repair would serve on the candidate, 2 when not. Draws the
// chance from the actor's AI memory.
std::int32_t estimate_repair(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                             std::int32_t extra);

}  // namespace tobiro::battle::logic
