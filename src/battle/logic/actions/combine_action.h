// A target comes together with its partner, the first living
// computer-controlled unit of a given record: gathered to a cell two steps
// from the target, or merged with it into one new unit that carries their
// HP and conditions. Also the chance with which an enemy decides to
// combine now.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class ai_t;

struct combine_partners_t {
  bool ok = false;
  std::vector<std::shared_ptr<unit::unit_t>> units;
};

// The first unit of the map with the record of `param_int[1]`, taking
// part in combines and alive; it counts only when computer-controlled.
// The target never partners itself.
combine_partners_t find_combine_partner(const unit::unit_t& target, const info::skillinf_t& record);

// The AI memory's count of turns in which the unit considered gathering
// (-1: it combined and never tries again) and the turn it last counted.
std::int32_t& combine_attempts(ai_t& ai);
std::int32_t& combine_attempt_turn(ai_t& ai);

// Whether the user combines the target now; an extra word of 1 or another
// non-zero value decides a gathering without a draw.
bool combine_chance(unit::unit_t& user, const unit::unit_t& target, const info::skillinf_t& record, std::int32_t extra);
// What the AI asks: 0 combine now, 2 not.
std::int32_t combine_verdict(unit::unit_t& user, const unit::unit_t& target, const info::skillinf_t& record,
                             std::int32_t extra);

class combine_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;

 private:
  std::shared_ptr<unit::unit_t> merge(unit::unit_t& target,
                                      const std::vector<std::shared_ptr<unit::unit_t>>& participants,
                                      const std::shared_ptr<int>& holder);
};

}  // namespace tobiro::battle::logic
