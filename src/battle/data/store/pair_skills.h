// The skills two players open together: pair passives of the common member
// passive, gathered into a map from the skill to the ids of the partners
// each record names.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace tobiro::info {
struct passiveinf_t;
}

namespace tobiro::data {

// Target of the record -> (the record's skill id -> record).
using pair_skill_map_t =
    std::unordered_map<std::int32_t, std::unordered_multimap<std::int32_t, const info::passiveinf_t*>>;

// Skips a record whose skill id is 0x7FFF, or of kind 146 whose addend
// truncates to 0x7FFF.
void insert_pair_skill(pair_skill_map_t& map, const info::passiveinf_t& record);
// With two players or more in the party: every kind-145 record of the
// common member passive with a target whose level window holds the level.
void pair_skill_list(std::int32_t level, pair_skill_map_t& map);
// False for skill or partner 0 and for a skill the map lacks; else whether
// the partner is not among the skill's ids.
bool pair_skill_allowed(std::int32_t skill, const pair_skill_map_t& map, std::int32_t partner);

}  // namespace tobiro::data
