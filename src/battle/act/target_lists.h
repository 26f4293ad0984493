// What the timed parts read of an action's participants: the graded
// targets (grade 2 or more and not kept out), the listed targets (a unit
// answers for them), and where the acting unit ends.
#pragma once

#include <vector>

#include "dungeon/grid.h"

namespace tobiro::battle::act {

class action_t;
struct subject_t;

std::vector<subject_t*> graded_targets(action_t& action);
std::vector<subject_t*> listed_targets(action_t& action);
// The user's area when the action ends: its new area when the rules gave
// one, else where it stood.
h_rect_t<int> user_area_end(const action_t& action);
// Whether the user ends the action elsewhere than it began.
bool user_moved(const action_t& action);

}  // namespace tobiro::battle::act
