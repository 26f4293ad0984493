// Choosing a floor outside a running battle: the game mode from the floor's
// stage, the dungeon position in the game data's integer table, and the
// entry floor of a stage.
#pragma once

#include <cstdint>

namespace tobiro::info {
struct floorinf_t;
}

namespace tobiro::battle {

// The dungeon kind a stage link stands for: 1 for the two first special
// stages, 3 for the third, 0 otherwise.
std::int32_t dungeon_kind_of_link(std::int32_t link);

// Sets the game mode for the floor (from its stage when `dungeon` is not 0)
// and enters it; the record's stage field, or 0 with a log line when the
// floor has no record (the game mode then stays as first set).
std::int32_t init_floor(std::int32_t floor, std::int32_t dungeon, std::int32_t value, bool flag);
// Writes the dungeon position of the floor record; always true.
bool enter_floor(const info::floorinf_t& record);
// The id of the first floor of the stage an id or serial leads to; 0 when
// no serial is reached.
std::int32_t find_entry_floor_serial(std::int32_t id);

}  // namespace tobiro::battle
