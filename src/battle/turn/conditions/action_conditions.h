// Condition changes made during a skill or item use, shown inside that
// use's action: log lines at their timing points, the form change with the
// hit, the gauges refreshed, passive icons switched.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/turn/conditions/condition_changes.h"

namespace tobiro::battle::act {
class action_t;
}

namespace tobiro::battle::logic {
class condition_presentation_t;
}

namespace tobiro::battle::turn {

// A default timing of -4 shows form changes at the action's start.
inline constexpr std::int32_t timing_immediate = -4;

// The log line at the point its timing names (the default timing for 0);
// timing 5 shows nothing.
void push_show_log_by_timing(act::action_t& action, const std::u16string& text, std::int32_t timing,
                             std::int32_t default_timing);

// The callbacks that turn every report into a sub-order of the action.
condition_callbacks_t action_condition_callbacks(act::action_t& action, unit::unit_t& unit,
                                                 const std::int32_t& default_timing);

void present_condition_changes_default(act::action_t& action, unit::unit_t& unit,
                                       const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
                                       const std::set<std::int32_t>& silent, std::uint8_t hug_variant,
                                       std::int32_t default_timing);

// What the skill engine keeps of one target: its unit, and whether its
// condition changes were shown.
struct target_conditions_t {
  unit::unit_t* unit = nullptr;
  bool conditions_presented = false;
};
// The engine's entry: marks the target as presented and shows its changes
// with the plain hold variant.
void present_target_conditions(act::action_t& action, target_conditions_t& target,
                               const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& after,
                               const std::set<std::int32_t>& silent, std::int32_t default_timing);

// The presentation the skill actions call: the unit's changes since
// `before` as sub-orders of their action, the announced ids kept out of
// the log.
logic::condition_presentation_t& action_condition_presentation();

}  // namespace tobiro::battle::turn
