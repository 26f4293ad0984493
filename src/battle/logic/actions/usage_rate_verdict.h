// The AI's rule for how often a computer-controlled unit uses a skill whose
// record carries a usage rate: it weighs its own health, the player's
// distance, its allies and the floor's traps from the skill's parameters.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle {
class system_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// What the usage-rate table is read at: the player's distance (0 without a
// player), the living units of the actor's side (itself included; 0 for a
// unit of neither side), the traps of the weighed type and those of them
// already awake.
struct usage_rate_counts_t {
  std::uint32_t distance = 0;
  std::uint32_t friendly_units = 0;
  std::uint32_t traps = 0;
  std::uint32_t ignited_traps = 0;
};
usage_rate_counts_t usage_rate_counts(const unit::unit_t& actor, system_t& system);

// 1 to use the skill, 0 not to. A non-zero extra answers at once: 0 for 1,
// else 1. Draws from a copy of the actor's AI generator, which moves on by
// one step.
std::int32_t usage_rate_verdict(unit::unit_t& actor, const info::skillinf_t& record, std::int32_t extra);

}  // namespace tobiro::battle::logic
