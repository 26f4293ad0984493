// The HP change a unit shows: what it really lost or gained, so that a
// blow beyond its HP shows only the HP it had and a cure beyond its
// maximum only what it filled.
#pragma once

#include <cstdint>

namespace tobiro::battle::act {

struct hp_change_t;

// Each value truncated; `capped` limits the change to the unit's range
// whichever way it goes.
std::int32_t shown_change(const hp_change_t& change, bool capped);

}  // namespace tobiro::battle::act
