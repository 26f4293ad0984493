// Whether a unit can strike back at a target, and in which facing: it keeps
// its facing when the skill reaches the target from there, else it turns
// to the nearest facing that does (clockwise first at equal distance),
// never all the way round. Units that see without limit never turn.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

struct reaction_facing_t {
  // Null: the unit does not react.
  const info::skillinf_t* skill = nullptr;
  std::int32_t facing = 0;
};

// `forced` lets a dormant unit react and skips the use permission.
reaction_facing_t face_reaction_target(const unit::unit_t& unit, const unit::unit_t& target,
                                       const info::skillinf_t* skill, bool forced);

}  // namespace tobiro::battle::turn
