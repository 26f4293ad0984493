// Skill seals: passives that forbid a unit particular skills, outright or
// while the AI remembers the skill. The AI's skill choice and the engine's
// reaction choice filter their lists by the same two sets.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::info {
struct passiveinf_t;
struct skillinf_t;
}  // namespace tobiro::info

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// One skill the AI may choose: its first effect record (none reads as
// skill 0), a value of the chooser and whether the entry is usable.
struct ai_skill_candidate_t {
  const info::skillinf_t* record = nullptr;
  std::int32_t value = 0;
  std::uint8_t valid = 0;
};

// Removes the sealed candidates, keeping the order of the others.
void ai_filter_sealed_skills(unit::unit_t& unit, std::vector<ai_skill_candidate_t>& candidates);

// Removes the reaction entries whose skill is sealed, keeping the order of
// the others.
void filter_sealed_reactions(unit::unit_t& unit, std::vector<const info::passiveinf_t*>& entries);

// True for sign 0 and for units without an AI; otherwise whether the AI
// remembers the skill (sign > 0) or does not (sign < 0).
bool ai_memory_test(unit::unit_t& unit, std::int32_t skill_id, std::int32_t sign);

}  // namespace tobiro::battle::logic
