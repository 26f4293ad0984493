/*
 * Reads the purchase flags in two ways: expansion_index counts the unbroken run of set bits from
 * bit 12, while apply_storage_expansion counts every set bit from 12 to 30. With bits 12 and 14
 * set, the index is 1 but two steps of capacity are added.
 */
#include "game_data/store/storage_expansion.h"

#include <algorithm>
#include <bit>

#include "game_data/static_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/storage_settings.h"
#include "game_data/store/value_tables.h"

namespace tobiro::data {

namespace {

constexpr std::uint32_t expansion_bits = 0x7FFFF000u;  // bits 12 to 30

}  // namespace

std::int32_t expansion_index()
{
  const auto flags = static_cast<std::uint32_t>(get_integer_value(purchase_flags_entry));
  std::int32_t count = 0;
  while (count < 19 && (flags & (1u << (12 + count))) != 0) ++count;
  return static_cast<std::size_t>(count) < expansion_table().count() ? count : -1;
}

expansion_result_t apply_storage_expansion(std::uint32_t flags)
{
  const storage_settings_t& s = storage_settings();
  if (!s.valid) return {};
  const std::uint32_t mask = flags & expansion_bits;
  // Worked in 64 bits so that the product cannot overflow; base 100, step 20 and two bits give
  // 140.
  std::int64_t capacity = std::int64_t{s.base_capacity} + std::int64_t{s.step} * std::popcount(mask);
  capacity = std::max<std::int64_t>(std::min<std::int64_t>(capacity, s.maximum_capacity), 0);
  item_list_t& storage = item_section_for_change(game_data_store().strage);
  // Only ever raises the capacity.
  storage.capacity = std::max(storage.capacity, static_cast<std::uint32_t>(capacity));
  return {mask, true};
}

}  // namespace tobiro::data
