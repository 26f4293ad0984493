// The AI's rule for how often a computer-controlled unit uses a skill whose
// record carries a usage rate: it weighs its own health, the player's
// distance, its allies and the floor's traps from the skill's parameters.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// 1 to use the skill, 0 not to. A non-zero extra answers at once: 0 for 1,
// else 1. Draws from a copy of the actor's AI generator, which moves on by
// one step.
std::int32_t usage_rate_verdict(unit::unit_t& actor, const info::skillinf_t& record, std::int32_t extra);

}  // namespace tobiro::battle::logic
