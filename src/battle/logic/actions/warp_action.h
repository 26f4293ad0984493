// Warping: each hit target goes to another place of the floor, chosen at
// random among the floor's warp points or warp traps away from where it
// stands; the party members warped by the same use land next to each
// other.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"
#include "dungeon/grid.h"

namespace tobiro::battle::logic {

class warp_t final : public action_t, public has_global_before_compute_t, public has_is_hit_t {
 public:
  using action_t::action_t;
  // The party travels together: a use that warps a party member takes
  // the player and the units it holds or is held by along.
  bool before_compute(targets_t& targets) override;
  bool is_hit(combatant_t& target) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// Moves the target's unit to the cell, out of every hold, and records the
// move in the use's order.
void relocate_unit(action_t& action, combatant_t& target, horizontal_t<int> destination);

// The Chebyshev distance from the cell to the rectangle's nearest corner.
std::int32_t rect_point_distance(const h_rect_t<int>& rect, horizontal_t<int> cell);

// 0 when a warp would serve on the candidate, 2 when not.
std::int32_t estimate_warp(const unit::unit_t& actor, const unit::unit_t& candidate, const info::skillinf_t& record,
                           std::int32_t extra);

}  // namespace tobiro::battle::logic
