// What the actions call a unit's side, and whether a unit can take
// conditions at all.
#pragma once

#include <cstdint>

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// The player's party: the low byte of the type word is set.
bool party_side(const battle::unit_t& unit);
// Alive (1 HP or more) and not an object.
bool takes_conditions(const unit::unit_t& unit);
// The party flags (low byte of the type word) and the kind flags (next
// byte: bit 1 boss, bit 2 mutant; 0 on the player's side).
std::uint32_t party_flags(const unit::unit_t& unit);
std::uint32_t kind_flags(const unit::unit_t& unit);
// The record in effect marks the unit as fixed to its place.
bool fixed_by_record(const unit::unit_t& unit);
// Fixed by its record, or an enemy pinned by condition 0x24000019: not
// moved, pushed or chosen as a target by the AI.
bool is_fixed(const unit::unit_t& unit);
// A unit in a hold whose other end is gone may not be moved.
bool link_usable(const unit::unit_t& unit);

}  // namespace tobiro::battle::logic
