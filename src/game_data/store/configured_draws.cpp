/*
 * Turns configured numbers and a random generator into picks and chances. The weighted picks share
 * pick_at and differ only in the generator that supplies the uniform value.
 */
#include "game_data/store/configured_draws.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game_data/bt_config.h"
#include "game_data/store/random_draws.h"

namespace tobiro::data {

double clamped_interpolation(double x, double x0, double x1, double y0, double y1)
{
  if (y0 == y1) return y0;
  // Equal ends would divide by zero; they count as the far end and give y1.
  const double f = x0 == x1 ? 1.0 : (x - x0) / (x1 - x0);
  // Clamp needs its bounds in order, and y1 may be the lower one.
  return std::clamp(y0 + (y1 - y0) * f, std::min(y0, y1), std::max(y0, y1));
}

namespace {

// The entry the uniform value u in [0, 1) falls on.
std::int32_t pick_at(std::span<const weighted_value_t> list, double u)
{
  double sum = 0.0;
  for (const weighted_value_t& e : list) sum += e.weight;
  double r = u * sum;
  for (const weighted_value_t& e : list) {
    // With weights 2, 3, 5 and u = 0.4, r starts at 4; 2 doesn't cover it, 2 is left, and the
    // second entry does.
    if (e.weight >= r) return e.value;
    r -= e.weight;
  }
  // Reached when rounding leaves slightly more than the last weight. The list must not be empty
  // here.
  return list.back().value;
}

}  // namespace

std::int32_t weighted_pick(std::span<const weighted_value_t> list, Xorshift::xorshift_t<64>& g)
{
  // Answered without a draw, so the generator doesn't advance.
  if (list.empty()) return 0;
  return pick_at(list, Xorshift::xorshift64_canonical(g));
}

std::int32_t weighted_pick(std::span<const weighted_value_t> list, Xorshift::xorshift_t<32>& g)
{
  if (list.empty()) return 0;
  return pick_at(list, Xorshift::xorshift32_canonical(g));
}

std::int32_t bt_config_weighted_choice(configured_table table, Xorshift::xorshift_t<64>& g)
{
  const std::int32_t first = table == configured_table::first ? config_first_pick_pairs : config_second_pick_pairs;
  const std::int32_t pairs = table == configured_table::first ? 8 : 4;
  std::vector<weighted_value_t> list;
  for (std::int32_t k = 0; k < pairs; ++k) {
    const std::int32_t id = first + 2 * k;
    const std::int32_t value = bt_config_int_or(id + 1, 0);
    // A pair without a value is left out whole, so its weight doesn't thin the odds of the others.
    if (value != 0) list.push_back({bt_config_double_or(id, 0.0), value});
  }
  return weighted_pick(list, g);
}

bool count_chance(std::int32_t n, Xorshift::xorshift_t<32>& g, std::int32_t level)
{
  // With the fallback figures, level 28 lies halfway from 1 to 55 and gives 9, so n = 1 succeeds
  // once in 81. Levels above 55 stay at 6.
  const double v = clamped_interpolation(
      level, bt_config_int_or(config_count_chance_low_level, 1), bt_config_int_or(config_count_chance_high_level, 55),
      bt_config_double_or(config_count_chance_low_base, 12.0), bt_config_double_or(config_count_chance_high_base, 6.0));
  return Xorshift::chance(1.0 / std::pow(v, n + 1.0), g);
}

std::int32_t attribute_code_bank(std::int32_t code, bool flag)
{
  // Code 3 gives 3 or 23; codes outside the two cases give 0.
  if (code >= 1 && code <= 8) return flag ? code : code + 20;
  if (code == 19) return flag ? 19 : 39;
  return 0;
}

}  // namespace tobiro::data
