// The turn-end services of the game: the DP gauge's drain, the strike of a
// hug partner or a floor object as the attack action computes it, the
// screen test against the last drawn view, the passive triggers handed to
// the battle's trigger queue, and what follows a death at a turn end: the
// player's defeat is recorded, a fallen valet leaves the battle, a fallen
// enemy is defeated and taken off the field, and a fallen boss carries out
// the reservations and, as the last one, takes its side along.
#pragma once

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::turn {

class turn_end_services_t;

turn_end_services_t& rules_turn_end_services();

}  // namespace tobiro::battle::turn
