// Whether a unit may leave its cell on its own this turn, and whether it
// takes part in a hold, as holder or held.
#pragma once

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// It owns a hold, or the hold it is linked to still exists.
bool in_hold(const unit::unit_t& unit);
// Not in a hold, not fixed where it stands and not stopped from acting.
bool unit_may_move(const unit::unit_t& unit);

}  // namespace tobiro::battle::turn
