// Actions that make somebody forget: a computer-controlled target's memory
// of the floor is filled so that it explores afresh, the party forgets the
// floor's map (its traps hide again), or appraised items of the inventory
// become unknown again.
#pragma once

#include <cstdint>

#include "battle/logic/actions/action.h"

namespace tobiro::data {
struct item_list_t;
}

namespace tobiro::battle::logic {

class rev_log_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

class forget_map_t final : public action_t, public has_global_before_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
};

class forget_item_t final : public action_t {
 public:
  using action_t::action_t;
  bool apply(act::subject_t& subject, combatant_t& target) override;
};

// Appraised entries that may be forgotten: not protected by their record,
// not worn.
std::int32_t count_forgettable_items(const data::item_list_t& items);

// What the AI asks: 0 the use counts, 2 it does not.
std::int32_t forget_item_verdict(const unit::unit_t& target);
std::int32_t drop_items_verdict(const unit::unit_t& target);

}  // namespace tobiro::battle::logic
