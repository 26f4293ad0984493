// The replay's battle: the units of a board list placed into the running
// battle on its drawn floor, as the game's unit maker makes them.
#pragma once

#include "../rules_bench/board.h"

// The first unit of the list is the player; valets join the party's chain
// in list order, a "bogey" becomes the battle's bogey. False with a message
// on stderr when the list places no player.
bool place_units(tobiro::battle::system_t& system, const std::vector<unit_entry_t>& units);
