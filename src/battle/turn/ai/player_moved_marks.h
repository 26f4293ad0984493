// The player moved: every hostile npc plans its turn afresh.
#pragma once

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::turn {

void mark_player_moved(system_t& system);

}  // namespace tobiro::battle::turn
