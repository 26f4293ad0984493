// Which of the areas a use could aim at it takes, and in which order it
// treats the units found there.
#pragma once

#include <vector>

#include "battle/logic/target_search.h"

namespace tobiro::battle::logic {

struct target_choice_t {
  h_rect_t<int> rect{};
  cell_list_t cells;
  unit_list_t units;
};

// The aimed unit's area wins (the most units among the areas over it, else
// among the areas in its direction); otherwise the area nearest the user.
// A computer-controlled user passes over areas without a living target
// while others have one. Without areas the user's own area is taken.
target_choice_t choose_target_area(const std::vector<aim_t>& areas, const h_rect_t<int>& user_area,
                                   const battle::unit_t* aimed, bool computer_controlled);

// Nearest to the user first (area centres), farthest first when reversed.
void order_targets(unit_list_t& units, const h_rect_t<int>& user_area, bool reversed);

// A unit the use may pass over: its record marks it as an object.
bool counts_as_no_target(const battle::unit_t& unit);

}  // namespace tobiro::battle::logic
