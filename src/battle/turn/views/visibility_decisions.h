// The game's decisions on lurking units: an enemy hides while the player's
// unit is within reach, a valet while a hostile unit is within three
// cells, and each shows itself again a full turn after the danger went.
// In the battle's first turn the decision waits for the player's turn.
#pragma once

namespace tobiro::battle::unit {
class visibility_rule_t;
}

namespace tobiro::battle::turn {

unit::visibility_rule_t& rules_visibility();

}  // namespace tobiro::battle::turn
