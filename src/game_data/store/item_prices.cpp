/*
 * Works out what an item is worth and what it costs: item_value turns a record, and optionally one
 * concrete item, into an amount, and item_price applies a configured rate to it.
 */
#include "game_data/store/item_prices.h"

#include <algorithm>
#include <cmath>

#include "game_data/bt_config.h"
#include "game_data/static_tables.h"
#include "game_data/store/item_record.h"
#include "game_data/store/price_curve.h"
#include "game_data/store/storage_expansion.h"

namespace tobiro::data {

namespace {

constexpr std::int32_t effect_storage_expansion = 7;

bool is_weapon_or_protection(std::int32_t type)
{
  return type == info::unit_type_weapon || type == info::unit_type_protection;
}

}  // namespace

std::int32_t item_value(const info::unitinf_t& record, const item_t* item)
{
  const std::int32_t type = record.type;
  if (type < 6 || type > 11) return 0;
  if (type >= info::unit_type_weapon && type <= info::unit_type_accessory) {
    // Computed in 64 bits so that the factor of 10 cannot overflow.
    std::int64_t v = 10 * std::int64_t{info::item_base_value(record)};
    if (item == nullptr || v <= 0 || !is_weapon_or_protection(type)) return static_cast<std::int32_t>(v);
    // The sum is cut to a multiple of 10: 1000 with a curve value of 25 gives 1020.
    if (item->individual() && item->level_or_rot.level != 0)
      v = 10 * ((v + price_curve(item->level_or_rot.level)) / 10);
    double scaled = static_cast<double>(v);
    // The factor applies once per attribute: 1020 with factor 1.5 and two attributes gives 2295.
    if (const std::int32_t n = item->attribute_count(); n != 0)
      scaled *= std::pow(bt_config_double_or(config_attribute_value_factor, 1.0), n);
    // Clamped before the cast, since converting an out-of-range double is undefined.
    return static_cast<std::int32_t>(std::clamp(std::trunc(scaled), -2147483648.0, 2147483647.0));
  }
  if (record.effect_code == effect_storage_expansion) {
    const std::int32_t index = expansion_index();
    return index < 0 ? 0 : expansion_table().records()[static_cast<std::size_t>(index)].amount;
  }
  return 10 * info::item_base_value(record);
}

std::int32_t item_price(const info::unitinf_t& record, const item_t& item)
{
  const std::int32_t value = item_value(record, &item);
  if (value <= 0) return 0;
  const double rate = bt_config_double_or(
      is_weapon_or_protection(record.type) ? config_equipment_price_rate : config_other_price_rate, 1.0);
  const double price = std::trunc(value * rate);
  // An item of positive value never costs nothing: value 10 at rate 0.05 truncates to 0 and is
  // raised to 1.
  return price < 1.0 ? 1 : static_cast<std::int32_t>(std::min(price, 2147483647.0));
}

}  // namespace tobiro::data
