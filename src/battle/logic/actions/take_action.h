// Taking money: an enemy takes from the party's purse into the money it
// carries, a valet takes an enemy's money into the purse. The player never
// takes.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class take_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;

  // Hands the money over to the thief: false when nothing moved.
  bool give_taken_money(combatant_t& target, std::int32_t amount);
};

// What one taking moves at most from a unit of the level: the record's
// fixed amount, or the level's price times its factor; at least 1 for a
// known rule, 0 for another.
std::int32_t take_rule_amount(const info::skillinf_t& record, std::int32_t level);
// The party's money; 0 while the purse was never filled.
std::int32_t party_money();
// How much more money the unit can receive.
std::int32_t take_room(const unit::unit_t& unit);
bool take_possible(const unit::unit_t& thief, const unit::unit_t& victim);
bool take_target_has_money(const unit::unit_t& victim, const info::skillinf_t& record);
// 0 a good target, else 1.
std::int32_t take_target_score(const unit::unit_t& thief, const unit::unit_t& victim, const info::skillinf_t& record);
// The score in the form of the AI's estimates.
std::int32_t estimate_take(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                           std::int32_t extra);

}  // namespace tobiro::battle::logic
