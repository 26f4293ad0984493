// A unit's four basic stats grown to a level from its growth record.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tobiro::info {
struct unitinf_t;
}

namespace tobiro::data {

// Index 0 is the hit points.
using stat_block_t = std::array<double, 4>;

// grown(1) = base; grown(n) = grown(n - 1) + base * factor + addend * n,
// element by element. Levels of 1 or less give the base block.
stat_block_t grow_stats_to_level(std::int32_t level, const stat_block_t& base, const stat_block_t& factor,
                                 const stat_block_t& addend);

// The unit's stats at a level. Without either flag: grown to the level.
// With the offset flag, or the lowered flag alone, it grows to level +
// configuration 119; with both lowered flags to the level itself, the hit
// points then scaled from level - configuration 119. Flagged results scale
// the hit points by (scaling level / 100 x configuration 121 + 1).
stat_block_t stats_at_level(const info::unitinf_t& unit, std::int32_t level, bool offset, bool lowered,
                            bool lowered_variant);

stat_block_t add_stat_blocks(const stat_block_t& a, const stat_block_t& b);
std::vector<std::int32_t> truncate_stats(std::span<const double> values);

}  // namespace tobiro::data
