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

// How stats_at_level grows a unit. Without either switch: to the level.
// With offset, or lowered alone, to level + configuration 119; with both
// lowered switches to the level itself, the hit points then scaled from
// level - configuration 119. Switched results scale the hit points by
// (scaling level / 100 x configuration 121 + 1).
struct level_growth_t {
  bool offset = false;
  bool lowered = false;
  bool lowered_variant = false;
};

// The unit's stats at a level.
stat_block_t stats_at_level(const info::unitinf_t& unit, std::int32_t level, level_growth_t growth = {});

stat_block_t add_stat_blocks(const stat_block_t& a, const stat_block_t& b);
std::vector<std::int32_t> truncate_stats(std::span<const double> values);

}  // namespace tobiro::data
