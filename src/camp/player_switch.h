// The player switch that the camp's menus ask for.
#pragma once

namespace tobiro::camp {

// Outside a battle: the next player of the party becomes the controlled one
// and the camp's menus hear of it. False when there is no other player.
bool switch_active_player(int mode);

}  // namespace tobiro::camp
