/*
 * Grows a unit's base stats to a level from its growth record, with optional level shifts and hit
 * point scaling read from the configuration. Results stay in doubles so that blocks can be added
 * before truncate_stats makes them integers.
 */
#include "game_data/unit_stats.h"

#include <algorithm>
#include <cmath>

#include "game_data/bt_config.h"
#include "game_data/record_queries.h"

namespace tobiro::data {

namespace {

// Levels reached by play stay far below this; beyond it the closed form
// keeps a level from the data from looping for minutes.
constexpr std::int32_t stepwise_level_limit = 100000;

}  // namespace

// The factor applies to the base, not to the grown value, so its share rises linearly. With base
// 100, factor 0.1 and addend 2, level 3 gives 100 + 10 + 4 = 114, then 114 + 10 + 6 = 130.
stat_block_t grow_stats_to_level(std::int32_t level, const stat_block_t& base, const stat_block_t& factor,
                                 const stat_block_t& addend)
{
  stat_block_t grown = base;
  if (level <= stepwise_level_limit) {
    for (std::int32_t n = 2; n <= level; ++n)
      for (std::size_t i = 0; i < grown.size(); ++i) grown[i] = grown[i] + base[i] * factor[i] + addend[i] * n;
    return grown;
  }
  const double steps = static_cast<double>(level) - 1.0;
  // Sum of the integers from 2 to level, the multipliers the loop gives the addend. Level 3 would
  // give 3 * 4 / 2 - 1 = 5.
  const double index_sum = static_cast<double>(level) * (static_cast<double>(level) + 1.0) / 2.0 - 1.0;
  for (std::size_t i = 0; i < grown.size(); ++i)
    grown[i] = base[i] + steps * base[i] * factor[i] + addend[i] * index_sum;
  return grown;
}

namespace {

stat_block_t grown_from_record(const info::unitinf_t& unit, std::int32_t level)
{
  const stat_block_t base = {unit.stats[0], unit.stats[1], unit.stats[2], unit.stats[3]};
  const info::growinf_t* grow = find_growinf(unit.growth_id);
  // A unit without a growth record keeps its base stats at every level.
  if (grow == nullptr) return base;
  const stat_block_t factor = {grow->factors[0], grow->factors[1], grow->factors[2], grow->factors[3]};
  const stat_block_t addend = {grow->addends[0], grow->addends[1], grow->addends[2], grow->addends[3]};
  return grow_stats_to_level(level, base, factor, addend);
}

}  // namespace

stat_block_t stats_at_level(const info::unitinf_t& unit, std::int32_t level, level_growth_t growth)
{
  if (!growth.offset && !growth.lowered) return grown_from_record(unit, level);
  const std::int32_t t = bt_config_int_or(config_level_offset, 0);
  const bool both_lowered = growth.lowered && growth.lowered_variant;
  // The sum is made in 64 bits so it can't overflow before the clamp below brings it back to 32.
  const std::int64_t growth_level = both_lowered ? level : std::int64_t{level} + t;
  stat_block_t stats =
      grown_from_record(unit, static_cast<std::int32_t>(std::clamp<std::int64_t>(growth_level, INT32_MIN, INT32_MAX)));
  // With level 50, an offset of 10 and a factor of 1, both lowered switches give 40 / 100 + 1 =
  // 1.4 times the hit points; the other switched cases give 1.5.
  const double scaling_level = both_lowered ? static_cast<double>(level) - t : static_cast<double>(level);
  stats[0] *= scaling_level / 100.0 * bt_config_double_or(config_stat_scaling_factor, 1.0) + 1.0;
  return stats;
}

stat_block_t add_stat_blocks(const stat_block_t& a, const stat_block_t& b)
{
  stat_block_t sum{};
  for (std::size_t i = 0; i < sum.size(); ++i) sum[i] = a[i] + b[i];
  return sum;
}

std::vector<std::int32_t> truncate_stats(std::span<const double> values)
{
  std::vector<std::int32_t> out;
  out.reserve(values.size());
  for (const double v : values)
    out.push_back(static_cast<std::int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0)));
  return out;
}

}  // namespace tobiro::data
