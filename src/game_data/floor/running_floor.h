// What the floor functions read of and ask of the running battle. The battle
// system is not built yet: every answer here is the one given while no
// battle runs, and the battle system replaces these bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::battle {

struct running_floor_t {
  std::uint8_t weather = 0;  // 1 rain, 2 snow
  std::uint8_t flags = 0;    // bit 2: hunger grows faster
  double dead_time = 0;
  std::int32_t room_size_x = 0;
  std::int32_t room_size_z = 0;
};

// The loaded floor of the running battle; null while no battle runs.
const running_floor_t* running_floor();
// Loads the floor of the dungeon position into the running battle; false
// without one.
bool load_stratum(bool flag);
// Builds the floor from a floor file into the running battle; false without one.
bool load_raw_stratum(std::int32_t id, const std::u16string& file, bool flag);
// The direction (0..7) a unit of the kind on script cell (x, z) faces the
// player; 4 without a battle or a player.
std::int32_t face_player_direction(std::int32_t x, std::int32_t z, std::int32_t kind);
// The terrain a terrain-selecting stage field resolves to for the floor.
std::optional<std::int32_t> floor_terrain(const info::floorinf_t& record);

}  // namespace tobiro::battle
