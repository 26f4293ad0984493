// One use of a skill by the first unit of a unit list standing on a floor
// drawn in text, driven through the skill actions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Prints each use's order (result, subjects, sub-orders) and the
// conditions the presentation would show, then each unit's HP, facing and
// conditions afterwards. With several skills, the player uses them in turn
// on the same board, each order headed by its skill. The seed seeds the
// dungeon's streams. Returns the exit status.
int print_use(const std::string& floor_file, const std::string& units_file, const std::vector<std::int32_t>& skills,
              std::uint64_t seed);

// The skill ids of a fight file (a JSON array of numbers), or none with a
// message when it cannot be read.
std::optional<std::vector<std::int32_t>> read_fight(const std::string& path);
