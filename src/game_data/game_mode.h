// The game mode: which kind of dungeon the party is in and at which level.
// It chooses the dungeon-kind drop table and which drop records are visible.
#pragma once

#include <cstdint>

#include "foundation/string_t.h"

namespace tobiro::data {

struct game_mode_t {
  std::int32_t dungeon_kind = 0;   // 0 normal, 1, 2, 3; kinds other than 1 and 3 act like 0
  std::int32_t dungeon_level = 0;  // 0..3, the sub-level of kinds 1 and 3
  std::int32_t mode_value = 0;     // kept for the floor set-up
  std::uint8_t mode_flag = 0;      // kept for the battle side
  std::uint8_t mode_set = 0;       // 1 once set or reset
};

const game_mode_t& game_mode();

// Stores the mode; the level is clamped to 3 and raised to 1 for kinds other
// than 0 (to 0 for kind 0).
void set_game_mode(std::int32_t kind, std::int32_t level, std::int32_t value, std::uint8_t flag);

// The game-data reset and the battle release: everything 0, mode_set 1.
void reset_game_mode();

// "Normal", "Kaerazu", "_rouge", "Kodoku", else the kind in decimal.
tobiro::basic_string_t<char> dungeon_kind_name(std::int32_t kind);

}  // namespace tobiro::data
