// A unit's four basic stats grown to a level from its growth record.
#pragma once

#include <array>
#include <cstdint>

namespace tobiro::data {

// Index 0 is the hit points.
using stat_block_t = std::array<double, 4>;

// grown(1) = base; grown(n) = grown(n - 1) + base * factor + addend * n,
// element by element. Levels of 1 or less give the base block.
stat_block_t grow_stats_to_level(std::int32_t level, const stat_block_t& base, const stat_block_t& factor,
                                 const stat_block_t& addend);

}  // namespace tobiro::data
