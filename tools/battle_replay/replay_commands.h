// The player's commands of a replay, read from a text file with one
// command a line:
//   move DIR        one step toward DIR (0 north, clockwise to 7)
//   attack          the plain attack toward the facing
//   skill ID DIR    skill ID (decimal or 0x-hexadecimal) after facing DIR
//   wait            the turn passes
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/turn/procedure/run_turn.h"

struct replay_command_t {
  enum class kind_t { move, attack, skill, wait };
  kind_t kind = kind_t::wait;
  std::int32_t skill = 0;
  std::int32_t dir = 0;
};

// The commands of the text, or a message naming the first bad line.
std::optional<std::vector<replay_command_t>> parse_commands(const std::string& text, std::string& error);

// The command as a line of the file, which reads back as the same command.
std::string command_line(const replay_command_t& command);

// The turn's command for the player: a move steps only where the player may
// step, and a skill goes through the player's skill use; either reports
// whether the player acted.
tobiro::battle::turn::turn_command_t make_turn_command(tobiro::battle::unit::unit_t& player,
                                                       const replay_command_t& command);
