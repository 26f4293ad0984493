/*
 * Copies the price of each btBuildUp record into one static vector, refilled on every call, and
 * returns a view of it.
 */
#include "game_data/store/buildup_prices.h"

#include <vector>

#include "game_data/static_tables.h"

namespace tobiro::data {

std::span<const std::int32_t> buildup_prices()
{
  static std::vector<std::int32_t> prices;
  prices.clear();
  for (const info::buildupinf_t& record : buildup_table().records()) prices.push_back(record.price);
  return prices;
}

}  // namespace tobiro::data
