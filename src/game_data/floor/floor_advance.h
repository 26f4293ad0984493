// Moving the dungeon position on to the next floor: the game data alone
// decides, so it works with or without a running battle.
#pragma once

namespace tobiro::battle {

// keep_pair: a kind-2 floor does not turn into kind 3; chance: roll for the
// chance floor; interlude: go to the interlude. True when the game data now
// names a floor to load.
bool advance_floor(bool keep_pair, bool chance, bool interlude);

}  // namespace tobiro::battle
