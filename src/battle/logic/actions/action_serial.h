// The serial counter shared by the skill engine, the turn procedure and the
// passive triggers, and the presentation records that carry it.
#pragma once

#include <cstdint>

namespace tobiro::battle::logic {

// The next value, 1 after the largest, never 0.
extern std::uint32_t action_serial;
// The serial the engine took at the start of the running use.
extern std::uint32_t current_use_serial;
std::uint32_t take_action_serial();

}  // namespace tobiro::battle::logic
