// The turn-end services of the game: the DP gauge's drain, the passive
// triggers handed to the battle's trigger queue, and what follows a death
// at a turn end: the player's defeat is recorded, a fallen valet leaves the
// battle and a fallen enemy is defeated and taken off the field.
#pragma once

namespace tobiro::battle::turn {

class turn_end_services_t;

turn_end_services_t& rules_turn_end_services();

}  // namespace tobiro::battle::turn
