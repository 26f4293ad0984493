// What a defeat reports: one callback per kind of visible result. The two
// standard sets write into a running action or into a turn's order list;
// an empty callback that must be called raises std::bad_function_call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/unit/unit_base.h"

namespace tobiro::info {
struct conditioninf_t;
}

namespace tobiro::battle::logic {

struct defeat_callbacks_t {
  // A unit in the battle gained experience.
  std::function<void(const unit::unit_t& unit, const battle::unit_t* source, std::int32_t amount)> experience;
  // The reward rolls of a race succeeded.
  std::function<void(std::int32_t race, const unit::unit_t& defeated, std::int32_t count)> reward_roll;
  // The party's money grew by the defeated unit's money value.
  std::function<void(const unit::unit_t& defeated, std::int32_t amount)> money;
  std::function<void(std::int32_t gain)> dp;
  std::function<void(const unit::unit_t& unit, const battle::unit_t* source, const info::level_result_t& result,
                     std::int32_t level_before, bool flag)>
      level;
  // A drop was placed on the floor.
  std::function<void(const unit::unit_t& unit, const std::shared_ptr<lower_t>& floor_object)> drop;
  // Passive 125 of the defeated unit granted conditions to another unit;
  // the condition ids before and after are sorted.
  std::function<void(const unit::unit_t& defeated, const unit::unit_t& affected,
                     const std::vector<const info::conditioninf_t*>& granted, const std::vector<std::int32_t>& before,
                     const std::vector<std::int32_t>& after)>
      conditions;
  std::function<void()> passive131;
};

}  // namespace tobiro::battle::logic
