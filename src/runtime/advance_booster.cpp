/*
 * Counts down input time while input is enabled, then retires the node.
 */
#include "runtime/advance_booster.h"

namespace tobiro::core {

void advance_booster_t::advance(const inputter::state_t& state)
{
  if (!state.enabled) return;
  remaining -= state.input_dt;
  if (remaining > 0.0) return;
  std::shared_ptr<advance_booster_t> self = shared_from_this();
  // This reference keeps the object alive while suicide runs.
  graveyard->push_back(self);
  suicide();
}

}  // namespace tobiro::core
