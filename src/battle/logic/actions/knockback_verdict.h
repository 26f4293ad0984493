// Whether a valet's knockback would push a unit out of the player's reach
// while the player needs every unit within reach.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// What the AI asks before a knockback: 1 when a valet's push would carry a
// unit beyond the reach of the player's attack at a time the player
// depends on it, else 0. The push is tried and every unit put back.
std::int32_t knockback_verdict(unit::unit_t& user, unit::unit_t& target, const info::skillinf_t& record,
                               std::int32_t extra);

}  // namespace tobiro::battle::logic
