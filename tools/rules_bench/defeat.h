// A defeat on a battle board and what it gives the party.
#pragma once

#include <cstdint>
#include <string>

// Defeats unit `index` of the list (the first unit, the player, striking),
// printing the orders the defeat builds, one a line, then the party's
// experience and levels, money and DP. Returns the exit status.
int print_defeat(const std::string& floor_file, const std::string& units_file, std::int32_t index, std::uint64_t seed);
