// Whether a step lets a hostile unit catch sight of the player anew, or the
// player catch sight of a hostile unit anew: the moments the player's
// sighting passives answer. Only units within 5 cells are looked at, and
// only while the player holds one of the passives.
#pragma once

#include <cstdint>
#include <functional>

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// A hostile unit saw the player anew; the player saw a hostile unit anew.
// Called only when one of them holds.
using sighting_callback_t = std::function<void(bool seen_by_unit, bool sees_unit)>;

// The player, standing on the new cell, came from the old one (grid
// numbers, -1 none).
void player_sightings(unit::unit_t& player, std::int32_t new_cell, std::int32_t old_cell,
                      const sighting_callback_t& on_sighting);
// The npc, standing on the new cell, came from the old one.
void npc_sightings(unit::unit_t& npc, std::int32_t new_cell, std::int32_t old_cell,
                   const sighting_callback_t& on_sighting);

}  // namespace tobiro::battle::turn
