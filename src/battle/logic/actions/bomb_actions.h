// Actions that work on things rather than on the targets: an item of the
// inventory that turns into another item chosen at random, and bombs
// scattered over the floor around the user.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// The use names the item by the id and inventory index it carries in
// `word_c` and `word_d`.
class sweets_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class take_bomb_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

// 0 while at most record +44 bombs of the other side stand, else 2.
std::int32_t take_bomb_check(const unit::unit_t& acting, const unit::unit_t& candidate, const info::skillinf_t& record,
                             std::int32_t extra);

}  // namespace tobiro::battle::logic
