// How the game data below reaches the battle system: as the running battle,
// registered while a Battle process holds a system.
#pragma once

namespace tobiro::battle {

// Registers the running battle when a Battle process holds a system, and
// unregisters it otherwise.
void update_running_battle_link();

}  // namespace tobiro::battle
