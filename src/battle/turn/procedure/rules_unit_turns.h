// The game's turns of computer-controlled units: the enemy and valet
// decision procedures, the enemy's turn opening and the valets' turn ends.
#pragma once

namespace tobiro::battle::turn {

class unit_turns_t;

unit_turns_t& rules_unit_turns();

}  // namespace tobiro::battle::turn
