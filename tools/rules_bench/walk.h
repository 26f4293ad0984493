// The bench's walk: the computer-controlled units of a board take their
// steps turn by turn.
#pragma once

#include <cstdint>
#include <string>

// Prints each unit's step of every turn; 1 when the board cannot be read.
int print_walk(const std::string& floor_file, const std::string& units_file, std::int32_t turns, std::uint64_t seed);
