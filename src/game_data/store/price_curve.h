// The level price curve of equipment: the configured value at the top
// level, each lower level worth a rounded step below the one above it.
#pragma once

#include <cstdint>
#include <vector>

namespace tobiro::data {

// 0 below level 1, the top value from the top level up.
std::int32_t price_curve(std::int32_t level);
// Entry L is the curve at level L (entry 0 is 0); built from the
// configuration on first use and kept until the game data is reset.
const std::vector<std::int32_t>& price_curve_table();
void reset_price_curve_table();
// The curve one level below `above`: (above x multiplier + addend) cut to
// tens. A configuration whose step leaves the 32-bit range is held at its
// edge, and one that gives no number gives 0.
std::int32_t price_curve_step(std::int32_t above, double multiplier, double addend);

}  // namespace tobiro::data
