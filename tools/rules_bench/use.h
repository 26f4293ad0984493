// One use of a skill by the first unit of a unit list standing on a floor
// drawn in text, carried out by the skill engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One use of a fight: the skill and the unit of the list (from 0) that
// uses it.
struct fight_use_t {
  std::int32_t skill = 0;
  std::int32_t user = 0;
};

// Prints the orders each use appended through the skill engine (result,
// subjects, sub-orders), the engine's result code with the party's MP, TP
// and DP, and the conditions the presentation would show, then each unit's HP, facing,
// conditions and carried items afterwards, and the party's inventory and
// money. With several uses, they run in turn on the same board, each order
// headed by its skill. The seed seeds the dungeon's streams. Returns the
// exit status.
int print_use(const std::string& floor_file, const std::string& units_file, const std::vector<fight_use_t>& uses,
              std::uint64_t seed);

// The uses of a fight file (a JSON array whose entries are a skill id used
// by the first unit, or a pair [skill id, unit]), or none with a message
// when it cannot be read.
std::optional<std::vector<fight_use_t>> read_fight(const std::string& path);
