// The skills two players open together: pair passives of the common member
// passive, gathered into a map from the skill to the ids of the partners
// each record names.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tobiro::info {
struct passiveinf_t;
struct skill_entry_t;
}  // namespace tobiro::info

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

inline constexpr std::int32_t pair_skill_kind = 145;
inline constexpr std::int32_t learnable_pair_kind = 146;

// A row of the camp's skill lists: a master skill or a pair passive.
struct skill_list_entry_t {
  const info::skill_entry_t* skill = nullptr;
  const info::passiveinf_t* pair = nullptr;
  std::int32_t value = 0;
  std::uint8_t flag = 0;
};

// With two players or more in the party: the common member passive's
// records of the kind whose level window holds the level, with a target
// and a skill, in table order.
std::vector<skill_list_entry_t> gather_pair_passives(std::int32_t kind, std::int32_t level, std::uint8_t flag);

}  // namespace tobiro::data
