#include "battle/data/unit_stats.h"

namespace tobiro::data {

namespace {

// Levels reached by play stay far below this; beyond it the closed form
// keeps a level from the data from looping for minutes.
constexpr std::int32_t stepwise_level_limit = 100000;

}  // namespace

stat_block_t grow_stats_to_level(std::int32_t level, const stat_block_t& base, const stat_block_t& factor,
                                 const stat_block_t& addend) {
  stat_block_t grown = base;
  if (level <= stepwise_level_limit) {
    for (std::int32_t n = 2; n <= level; ++n)
      for (std::size_t i = 0; i < grown.size(); ++i) grown[i] = grown[i] + base[i] * factor[i] + addend[i] * n;
    return grown;
  }
  const double steps = static_cast<double>(level) - 1.0;
  const double index_sum = static_cast<double>(level) * (static_cast<double>(level) + 1.0) / 2.0 - 1.0;
  for (std::size_t i = 0; i < grown.size(); ++i) grown[i] = base[i] + steps * base[i] * factor[i] + addend[i] * index_sum;
  return grown;
}

}  // namespace tobiro::data
