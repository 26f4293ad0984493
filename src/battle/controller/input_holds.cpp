/*
 * Keeps two independent holds: weak references that never prolong a modal's life, and a deadline
 * that hold_input never moves earlier.
 */
#include "battle/controller/input_holds.h"

#include <cmath>
#include <utility>

#include "platform/clock.h"

namespace tobiro::battle {

void input_holds_t::add_blocker(std::weak_ptr<void> modal) { blockers_.push_back(std::move(modal)); }

bool input_holds_t::blocked()
{
  while (!blockers_.empty() && blockers_.back().expired()) blockers_.pop_back();
  return !blockers_.empty();
}

void input_holds_t::hold_input(double seconds)
{
  if (std::isnan(seconds)) return;
  const double until = GetPreciseTime() + seconds;
  if (std::isnan(not_before_) || not_before_ < until) not_before_ = until;
}

// The negated comparison makes a NaN deadline count as held until hold_input replaces it.
bool input_holds_t::held() const { return !(GetPreciseTime() > not_before_); }

}  // namespace tobiro::battle
