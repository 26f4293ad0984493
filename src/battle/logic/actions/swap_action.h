// The user and a neighbouring target change places. The user stands on
// one cell; a larger target and the user are shifted so that each ends on
// the other's side.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// Where both go: the target's and the user's new top-left cells, and
// whether both fit there.
struct swap_positions_t {
  horizontal_t<int> target{};
  horizontal_t<int> user{};
  bool fit = false;
};

// Different units, next to each other, the target not fixed, neither in a
// hold whose other end is gone, and the user one cell large.
bool swap_allowed(const unit::unit_t& user, const unit::unit_t& target);
// Computed with both units lifted off the grid; they are put back.
swap_positions_t swap_positions(unit::unit_t& user, unit::unit_t& target);
// What the AI asks: 0 the swap works, 2 it does not.
std::int32_t swap_verdict(unit::unit_t& user, unit::unit_t& target);

class swap_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

}  // namespace tobiro::battle::logic
