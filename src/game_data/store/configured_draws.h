// Draws whose odds come from the battle configuration: a weighted pick
// among configured value and weight pairs, and a chance that falls with a
// count and depends on the level.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "game_data/store/xorshift.h"

namespace tobiro::data {

// y0 + (y1 - y0) (x - x0) / (x1 - x0), held between y0 and y1.
double clamped_interpolation(double x, double x0, double x1, double y0, double y1);

struct weighted_value_t {
  double weight = 0.0;
  std::int32_t value = 0;
};
// The first entry whose weight covers what is left of a uniform draw times
// the weight sum; the last entry when none does; 0 for an empty list.
std::int32_t weighted_pick(std::span<const weighted_value_t> list, Xorshift::xorshift_t<64>& g);
std::int32_t weighted_pick(std::span<const weighted_value_t> list, Xorshift::xorshift_t<32>& g);

enum class configured_table { first, second };
// The weighted pick over the configured pairs with a value; 0 without one.
std::int32_t bt_config_weighted_choice(configured_table table, Xorshift::xorshift_t<64>& g);

// Succeeds with probability 1 / v^(n+1), v interpolated from the level.
bool count_chance(std::int32_t n, Xorshift::xorshift_t<32>& g, std::int32_t level);

// Codes 1 to 8 and 19 in the first bank (flag set) or 20 above it.
std::int32_t attribute_code_bank(std::int32_t code, bool flag);

}  // namespace tobiro::data
