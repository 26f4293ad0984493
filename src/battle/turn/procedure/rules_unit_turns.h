// The game's turns of computer-controlled units (the enemy and valet
// decision procedures, the enemy's turn opening and the valets' turn ends)
// and the player's turn end.
#pragma once

namespace tobiro::battle::turn {

class player_turn_end_t;
class unit_turns_t;

unit_turns_t& rules_unit_turns();
player_turn_end_t& rules_player_turn_end();

}  // namespace tobiro::battle::turn
