// Whether the battle still has a living boss: the last boss's fall ends the
// hostile side's presence on the floor.
#pragma once

namespace tobiro::battle {

class system_t;

// True when the unit map holds a unit with the boss mark and 1 HP or more.
bool any_boss_alive(const system_t& system);

}  // namespace tobiro::battle
