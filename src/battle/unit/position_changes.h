// A count of every placing of a unit: a reader that finds the count it saw
// before knows that no unit's area changed in between.
#pragma once

#include <cstdint>

namespace tobiro::battle::unit {

std::uint64_t position_changes();

}  // namespace tobiro::battle::unit
