// The presentation's view of the running battle: the partner that may
// support an action (the bogey beside the player) and the actors of the
// battle's units.
#pragma once

#include "battle/act/stage_orders.h"
#include "battle/act/effect_flight_parts.h"

namespace tobiro::battle::act {

// The running battle's bogey as the partner: its record as the race, its
// id as the unit, and the player it accompanies as the second unit, whose
// following bogey pauses while the partner plays. All 0 without a battle
// or a bogey.
partner_query_t& battle_partner_query();

// The unit's actor as the battle shows its units.
unit_actor_maker_t& battle_unit_actor_maker();

}  // namespace tobiro::battle::act
