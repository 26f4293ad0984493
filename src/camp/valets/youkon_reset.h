// A valet's youkon going back to the player's pool.
#pragma once

#include <cstdint>

namespace tobiro::camp {

// Sets the valet's three youkon values to 0 and adds their sum to the
// pool, which keeps no more than its cap (the rest is lost); the valets
// that share youkon with it follow.
void reset_valet_youkon(std::int32_t valet);

}  // namespace tobiro::camp
