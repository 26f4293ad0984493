// The tests by which the turn procedure picks the computer-controlled units
// of a phase: whether a unit may act at all in this turn, and which units
// a hasted phase takes now or keeps for later.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::turn {

// False for a unit whose record no longer counts it as live, a unit that
// acted or declined already (with `first_only`), a held unit of the other
// side, a slowed unit in its off turn, and a unit in `acted_units`.
bool npc_may_act(bool first_only, const std::set<std::int32_t>& acted_units, unit::unit_t& unit);

// A hasted unit acts in this phase; a unit whose haste is held back is kept
// in `held` and skipped, as is every other unit.
bool passive_27_phase_filter(std::vector<std::shared_ptr<unit::unit_t>>& held, unit::unit_t& unit);

}  // namespace tobiro::battle::turn
