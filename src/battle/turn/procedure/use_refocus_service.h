// The stage's second look after a use, as the game presents it: every unit
// still in the battle arrives on its present cell from the cell it stood on
// when the use began, the way the turn presents the units a step moved:
// the npcs first, then the player's unit with its view.
#pragma once

#include "battle/logic/engine/use_refocus.h"

namespace tobiro::battle::turn {

logic::use_refocus_t& moved_units_refocus();

}  // namespace tobiro::battle::turn
