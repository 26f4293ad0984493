#include "game_data/floor/running_floor.h"

namespace tobiro::battle {

const running_floor_t* running_floor() { return nullptr; }

bool load_stratum(bool) { return false; }

bool load_raw_stratum(std::int32_t, const std::u16string&, bool) { return false; }

std::int32_t face_player_direction(std::int32_t, std::int32_t, std::int32_t) { return 4; }

std::optional<std::int32_t> floor_terrain(const info::floorinf_t&) { return std::nullopt; }

}  // namespace tobiro::battle
