// What the floor functions ask of the running battle: the loaded floor's
// weather and room size, its floor loads, the terrain of a floor's field
// record and the direction towards the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::battle {

class system_t;

// The direction (0..7) from script cell (x, z), for a unit of the race's
// size, towards the centre of the player's area; −1 at the centre itself, 4
// without a player.
std::int32_t direction_to_player(system_t& system, std::int32_t x, std::int32_t z, std::int32_t race);
// The record id of the running battle's player unit; 0 without a battle
// or a player.
std::int32_t current_player_race();
// The terrain of the floor's field record (its first word).
std::int32_t field_terrain_of(const info::floorinf_t& record);

}  // namespace tobiro::battle
