// Item improvement: refining raises the level of one item of a type that
// the user wears; appending gives every weapon the user wears an extra
// passive slot entry.
#pragma once

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

class refine_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  // True when an item of the type was found, whether or not it rose.
  bool before_compute(targets_t& targets) override;
};

class append_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

}  // namespace tobiro::battle::logic
