// The bench's choice: one computer-controlled unit of a board picks a skill
// against the player, step by step.
#pragma once

#include <cstdint>
#include <string>

// Prints the candidates after each step of the choice, the facing options
// of every skill tried, the skill, facing and target chosen and the order
// tree of the use; 1 when the board cannot be read or has no such unit.
int print_choice(const std::string& floor_file, const std::string& units_file, std::int32_t npc, std::uint64_t seed,
                 std::int32_t turn);
