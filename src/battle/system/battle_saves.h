// The automatic save and the save labelled with the floor's name. A Battle
// process whose saving is disabled makes neither.
#pragma once

#include <string>

#include "game_data/autosave_request.h"

namespace tobiro::battle {

// now false only marks the save pending. Outside a battle the request is
// marked pending too: the game keeps no record of whether a game is in
// progress, which a save there would need.
void request_autosave(bool now, bool finish);
void save_with_floor_label();
// That save's title: the current floor's full name in its text, or the
// text of a save without a floor name.
std::u16string floor_save_label();

// The requests above, for the menus below the battle; installed at
// start-up.
autosave_requests_t& battle_autosave_requests();

}  // namespace tobiro::battle
