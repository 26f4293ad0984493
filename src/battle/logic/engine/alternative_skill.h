// A skill of a computer-controlled unit that stands for one of two others:
// its effect records name the alternatives, and the unit's choice stream
// picks between them when both exist.
#pragma once

namespace tobiro::info {
struct skillinf_t;
}
namespace tobiro::battle::unit {
class npc_unit_t;
}

namespace tobiro::battle::logic {

// The skill really used in place of `skill`; null when the skill is used
// unchanged (no alternatives, or the first alternative is the skill
// itself, or no alternative exists).
const info::skillinf_t* resolve_alternative_skill(const info::skillinf_t& skill, unit::npc_unit_t& npc);

}  // namespace tobiro::battle::logic
