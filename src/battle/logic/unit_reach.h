// How far a unit can act: the distance in cells within which the rules
// count it as able to act on another, from its record and its skills.
#pragma once

#include <cstdint>
#include <span>

namespace tobiro::info {
struct skillinf_t;
struct unitinf_t;
}  // namespace tobiro::info

namespace tobiro::battle::logic {

// The variant of a skill's range for a unit of the given type word: 1 (the
// eight lines only) or 0 (the full range).
int uses_line_variant(const info::skillinf_t* skill, std::int32_t type_word);

// The reach of a unit of the record and type word with the listed skills
// (btSkill ids).
int unit_reach(std::span<const std::int32_t> skills, const info::unitinf_t& record, std::int32_t type_word);

}  // namespace tobiro::battle::logic
