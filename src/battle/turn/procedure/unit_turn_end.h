// The turn ends of the player's unit and of computer-controlled units: the
// conditions run down, the lasting HP effects, hunger, regeneration and
// starvation, the battle-wide states that count down, and trap laying.
#pragma once

#include <cstdint>

#include "battle/turn/orders/actor_orders.h"

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// The player's turn end; `related` names a second unit for the orders,
// null when none.
void end_player_turn(act::order_list_t& orders, unit::unit_t& player, unit::unit_t* related);
// `related` is the turn's last actor, null when none. Without `full` only
// the turn-end HP effects run.
void valet_turn_end(act::order_list_t& orders, unit::unit_t& valet, unit::unit_t* related, std::int32_t cycle,
                    bool full);
// `skip` holds the effects back.
void slowed_turn_end_hp(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related, bool skip);

// Natural regeneration and starvation, in 1/btConfig-115 HP, into the
// unit's accumulator.
void regenerate(unit::unit_t& unit, double base_hp);
void starve(unit::unit_t& unit, double base_hp, double factor);
// The player's trap-laying passive: arms at the first turn end with it,
// then lays traps whenever the turn comes due.
void lay_traps(act::order_list_t& orders, unit::unit_t& unit, unit::unit_t* related);

}  // namespace tobiro::battle::turn
