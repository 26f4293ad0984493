// The valets' build-up prices as the store reads them: the "btBuildUp"
// table's prices in file order, index k the price of the step to level k.
#pragma once

#include <cstdint>
#include <span>

namespace tobiro::data {

// Valid until the next call.
std::span<const std::int32_t> buildup_prices();

}  // namespace tobiro::data
