// The player's panels of the stage's cockpit, made for the player unit the
// battle system has just set: its face, level, HP, the party's MP and TP,
// and the number of the floor.
#pragma once

#include "battle/system/player_panels.h"

namespace tobiro::battle {

player_panels_t& cockpit_player_panels();

}  // namespace tobiro::battle
