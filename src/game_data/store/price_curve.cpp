/*
 * Computes equipment prices from a table worked out from the top level downwards, each entry
 * derived by price_curve_step from the one above it. An empty table means not built yet, so
 * reset_price_curve_table must follow a configuration change before the lower levels can pick it
 * up.
 */
#include "game_data/store/price_curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game_data/bt_config.h"

namespace tobiro::data {

namespace {

std::vector<std::int32_t>& curve_table()
{
  static std::vector<std::int32_t> table;
  return table;
}

}  // namespace

const std::vector<std::int32_t>& price_curve_table()
{
  std::vector<std::int32_t>& table = curve_table();
  if (!table.empty()) return table;
  const std::int32_t top = bt_config_int_or(config_equipment_level_cap, 99);
  const double multiplier = bt_config_double_or(config_price_multiplier, 1.0);
  const double addend = bt_config_int_or(config_price_addend, 100);
  table.push_back(bt_config_int_or(config_top_level_price, 999999));
  for (std::int32_t level = top - 1; level >= 1; --level)
    table.push_back(price_curve_step(table.back(), multiplier, addend));
  // Pushed last so that the reversal puts it at index 0 and level L at index L; a cap of 99 gives
  // 100 entries.
  table.push_back(0);
  std::reverse(table.begin(), table.end());
  return table;
}

void reset_price_curve_table() { curve_table().clear(); }

std::int32_t price_curve_step(std::int32_t above, double multiplier, double addend)
{
  // With 250 above, multiplier 0.5 and addend 8 this is 13.3, which is cut to 13 and returned as
  // 130.
  const double tens = (above * multiplier + addend) / 10.0;
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (std::isnan(tens)) return 0;
  // The limits are divided by 10 so that the final multiplication by 10 still fits 32 bits.
  constexpr double low = std::numeric_limits<std::int32_t>::min() / 10;
  constexpr double high = std::numeric_limits<std::int32_t>::max() / 10;
  return 10 * static_cast<std::int32_t>(std::clamp(tens, low, high));
}

std::int32_t price_curve(std::int32_t level)
{
  if (level < 1) return 0;
  const std::int32_t top = bt_config_int_or(config_equipment_level_cap, 99);
  if (level >= top) return bt_config_int_or(config_top_level_price, 999999);
  const std::vector<std::int32_t>& table = price_curve_table();
  return static_cast<std::size_t>(level) < table.size() ? table[static_cast<std::size_t>(level)] : table.back();
}

}  // namespace tobiro::data
