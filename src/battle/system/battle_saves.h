// The automatic save and the save labelled with the floor's name. A Battle
// process whose saving is disabled makes neither.
#pragma once

#include <string>

#include "game_data/autosave_request.h"

namespace tobiro::battle {

// now false only marks the save pending. A save runs in a battle whose
// saving is not disabled, and outside a battle while a game is in progress;
// it clears the mark, and with finish the scenario settles its pending save.
void request_autosave(bool now, bool finish);
// Whether the automatic save may run now: the battle's own switch while
// one runs, else whether a game was started or loaded.
bool autosave_allowed();
void save_with_floor_label();
// That save's title: the current floor's full name in its text, or the
// text of a save without a floor name.
std::u16string floor_save_label();

// The requests above, for the menus below the battle; installed at
// start-up.
autosave_requests_t& battle_autosave_requests();

}  // namespace tobiro::battle
