// The cockpit's picture slots of a unit entering the floor: the player's
// three pictures, numbered by its model, or for another unit the one
// picture its record asks for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tobiro::battle {

class unit_t;

// Three slot values, 0 where a slot shows nothing; none when the unit
// shows no pictures at all.
std::optional<std::array<std::int32_t, 3>> entry_pictures(const unit_t& unit);

}  // namespace tobiro::battle
