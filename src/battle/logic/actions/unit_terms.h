// What the actions call a unit's side, and whether a unit can take
// conditions at all.
#pragma once

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// The player's party: the low byte of the type word is set.
bool party_side(const unit::unit_t& unit);
// Alive (1 HP or more) and not an object.
bool takes_conditions(const unit::unit_t& unit);

}  // namespace tobiro::battle::logic
