#include "camp/menus/refine_options.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game_data/store/price_curve.h"

namespace tobiro::camp {

namespace {

// Totals grow in 64 bits; an option keeps at most what an int32 holds.
std::int32_t negated_total(std::int64_t total)
{
  return static_cast<std::int32_t>(std::max<std::int64_t>(-total, INT_MIN));
}

}  // namespace

bool refine_options(refine_options_t& options, const data::item_t& item, std::int32_t money, bool include_all)
{
  options.clear();
  if (item.record == nullptr) return false;
  // Entry t is the price of raising a weapon from level t - 1 to level t.
  const std::vector<std::int32_t>& costs = data::price_curve_table();
  const auto n = static_cast<std::int64_t>(costs.size());
  const std::int64_t level = item.individual() ? item.level_or_rot.level : 0;
  if (costs.empty() || level + 1 >= n) return false;

  std::int32_t k = 1;
  std::int64_t total = 0;
  const auto add_step = [&](std::int64_t cost) {
    total += cost;
    if (!include_all && total > money) return false;
    options[k++] = negated_total(total);
    return true;
  };
  if (item.individual() && level < 0) {
    // Levels below 0 climb at the price of the first paid step.
    const std::int64_t step = costs[0] == 0 && n > 1 ? costs[1] : costs[0];
    for (std::int64_t i = 0; i < -level; ++i)
      if (!add_step(step)) return true;
  }
  for (std::int64_t t = std::max<std::int64_t>(level + 1, 1); t < n; ++t)
    if (!add_step(costs[static_cast<std::size_t>(t)])) return true;
  return true;
}

refine_outcome_t refine_outcome(const refine_options_t& options, io_t::counted_t change)
{
  refine_outcome_t outcome;
  if (change.code == io_t::refused || change.count == 0) return outcome;
  outcome.refined = true;
  if (const auto it = options.find(change.count); it != options.end()) {
    outcome.charged = true;
    outcome.charge = it->second;
  }
  return outcome;
}

}  // namespace tobiro::camp
