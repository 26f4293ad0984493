// Small operations shared by the store's neighbours.
#pragma once

#include <cstdint>

#include "game_data/levels.h"

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

// The level record of a unit made at the given level: from level 1 towards
// it, with the unlimited cap.
level_state level_record_at(std::int32_t level);

// Type 6, or a weapon (type 7) whose kind bit 0x10 is clear.
bool is_type6_or_plain_type7(const info::unitinf_t& unit);

}  // namespace tobiro::data
