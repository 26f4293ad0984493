// The two serial counters of the battle, and the presentation records that
// carry them. The action serial groups what the player reads: the skill
// engine's entry points, the turn procedure and some controller commands
// raise it before a unit acts, and every presentation record and log line
// copies it, so the lines of one action share it and the log's history
// keeps them in the order they were written. The effect serial tells uses
// and action objects apart: every use and every action object takes its
// own, which leaves the action serial of the lines alone.
#pragma once

#include <cstdint>

namespace tobiro::battle::logic {

// The last value taken; taking gives 1 after the largest, never 0.
extern std::uint32_t action_serial;
std::uint32_t take_action_serial();

extern std::uint32_t effect_serial;
// The effect serial the engine took at the start of the running use.
extern std::uint32_t current_use_serial;
std::uint32_t take_effect_serial();

}  // namespace tobiro::battle::logic
