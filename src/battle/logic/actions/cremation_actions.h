// Things that vanish: cremation burns stackable goods of the burnable
// class from the player's inventory and from what targeted enemies carry;
// removal clears floor objects of chosen kinds and hides target units.
#pragma once

#include <cstdint>
#include <map>

#include "battle/logic/actions/action.h"
#include "battle/logic/actions/action_streams.h"

namespace tobiro::battle::logic {

class cremation_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class remove_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// How many pieces one unit loses: 0 to 3 (at most 1 in user mode).
std::int32_t burn_count(const info::skillinf_t& record, action_stream_t& draws);

// Burnt pieces by item id.
using burned_items_t = std::map<std::int32_t, std::int32_t>;
// One log line and one burn per item id, in ascending id order; then the
// map is emptied.
void present_burned_items(act::action_t& order, const unit::unit_t& unit, burned_items_t& burned, bool user_mode);

}  // namespace tobiro::battle::logic
