// A battle on a floor drawn in text ('#' or any other mark a wall, a digit
// a room tile, a blank a corridor) with the units of a JSON list, each
// {"race", "x", "y", "side": "player"|"valet"|"enemy", "facing", "hp"}:
// the first unit is the player's, the others valets or enemies.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/system/battle_system.h"
#include "battle/unit/player_unit.h"

struct bench_board_t {
  std::shared_ptr<tobiro::battle::system_t> system;
  std::shared_ptr<tobiro::battle::unit::player_unit_t> actor;
  // In the order of the list.
  std::vector<std::shared_ptr<tobiro::battle::unit_t>> units;

  ~bench_board_t();
};

// Null with a message on stderr when a file cannot be read or built.
std::unique_ptr<bench_board_t> load_board(const std::string& floor_file, const std::string& units_file);
