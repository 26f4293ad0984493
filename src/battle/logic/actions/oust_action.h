// Taking a target's transferable conditions over onto the user.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class oust_t final : public action_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// The unit carries a condition the user may take over: one whose record
// lets it pass to another unit and, for a valet user, does not hold it
// back from requests. Objects carry none.
bool has_transferable_condition(const unit::unit_t& user, const unit::unit_t& unit);

// 0 when the candidate carries a condition the actor may take over, else 2.
std::int32_t estimate_oust(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                           std::int32_t extra);

}  // namespace tobiro::battle::logic
