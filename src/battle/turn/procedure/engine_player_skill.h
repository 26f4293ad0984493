// The skill engine behind the player's own uses: each pass of a use runs
// the engine once, the pair mark retags the motions of a double use and the
// repeat pass decides its pre-checks afresh.
#pragma once

namespace tobiro::battle::turn {

class player_skill_engine_t;

player_skill_engine_t& engine_player_skill();

}  // namespace tobiro::battle::turn
