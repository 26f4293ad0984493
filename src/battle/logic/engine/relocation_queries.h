// What a relocation candidate prepared by the turn code means for a skill
// choice: whether it still holds for the unit, which skills it lets the
// unit use, and the shared relocation record that goes with a fixed
// candidate (making it moves the unit to the destination at once).
#pragma once

#include <memory>
#include <vector>

#include "battle/logic/relocation.h"
#include "game_data/record_queries.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle::logic {

// The moving unit when the candidate's mover is `unit`, else null.
std::shared_ptr<unit::unit_t> warpable_mover_is(const warpable_t& candidate, const unit::unit_t& unit);

// Offensive skills that do not keep the user where it stands: the only
// ones a restricted candidate lets through.
bool warpable_allows(const warpable_t& candidate, const info::skillinf_t& record);

// The candidate still holds: `unit` is its mover, its target lives and
// has not been relocated to since the unit last was, the target's corner
// lies within reach of the corner of `unit` (one cell per living unit of
// the chain), and `unit` is free of the conditions that pin it.
bool warpable_valid_for(const warpable_t& candidate, const unit::unit_t& unit);

// The candidate's record while somebody holds it; otherwise a new one,
// the mover placed at the destination and the record entered in its warp
// list.
std::shared_ptr<warping_t> make_warping(warpable_t& candidate);
// The record of a fixed candidate; empty for any other.
std::shared_ptr<warping_t> warping_of(warpable_t& candidate);

// Keeps, in order, the skills that a restricted candidate allows.
void keep_relocation_skills(std::vector<data::skill_reference_t>& candidates);

}  // namespace tobiro::battle::logic
