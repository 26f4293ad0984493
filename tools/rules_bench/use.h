// One use of a skill by the first unit of a unit list standing on a floor
// drawn in text, driven through the skill actions.
#pragma once

#include <cstdint>
#include <string>

// Prints the use's order (result, subjects, sub-orders), the conditions
// the presentation would show, and each unit's HP, facing and conditions
// afterwards. The seed seeds the dungeon's streams. Returns the exit status.
int print_use(const std::string& floor_file, const std::string& units_file, std::int32_t skill_id,
              std::uint64_t seed);
