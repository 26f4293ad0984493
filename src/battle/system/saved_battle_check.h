// The checks a saved battle passes before a load takes it: its bytes hold
// one whole document, it has no more units than its floor has cells, and
// one of them is a player of a known unit record who stands where the floor
// has room for it, unless the battle was decided when the player fell.
#pragma once

#include <cstdint>

class tdx_value_t;

namespace tobiro::data {
class saved_battle_check_t;
}

namespace tobiro::battle {

// False, with a log line saying why, for a battle that cannot resume.
bool saved_battle_resumable(const std::uint8_t* begin, const std::uint8_t* end);

// Whether the units of a parsed battle hold a player's group.
bool saved_battle_names_player(const tdx_value_t& root);

// The check as the game data's loader asks it; installed at start-up.
data::saved_battle_check_t& battle_saved_battle_check();

}  // namespace tobiro::battle
