/*
 * Pairs the records of a shop with negated prices and tells how many of each the party has.
 * goods_entries works on the result of make_shop_goods and may write to its private special offer.
 * owned_counts walks the inventory once, and owned_count then answers for each record from that
 * map or, for goods that are not carried, from the purchase flags.
 */
#include "camp/menus/goods_entries.h"

#include <bit>

#include "game_data/store/item_prices.h"
#include "game_data/store/item_record.h"
#include "game_data/store/storage_expansion.h"
#include "camp/menus/shop_purchase.h"

namespace tobiro::camp {

namespace {

// The mask has 19 bits set, which has to agree with most_expansions below.
constexpr std::uint32_t expansion_bits = 0x7FFFF000u;  // bits 12 to 30
// Bit 31 is no expansion's: it is the "no flag" of goods_flag_mask.
constexpr std::int32_t most_expansions = 19;

}  // namespace

std::vector<goods_entry_t> goods_entries(shop_goods_t& goods, std::int32_t goods_mode)
{
  std::vector<goods_entry_t> entries;
  entries.reserve(goods.records.size());
  if (goods_mode != 0) {
    // The exchange price sits above the low 21 bits: a value_word of 0x00A00000 gives 5, stored as
    // -5.
    for (const info::unitinf_t* record : goods.records) entries.push_back({record, -(record->value_word >> 21)});
    return entries;
  }
  const std::int32_t bought = data::expansion_index();
  // With 3 bought and a max_negative of 5 the offer gets bit 15 (0x8000); with 5 bought nothing is
  // left and its effect value becomes 0. The limit of 19 keeps the shift at bit 30 or below.
  const bool expansion_left = bought >= 0 && bought < most_expansions && bought < goods.max_negative;
  if (goods.special) goods.special->effect_value = expansion_left ? static_cast<std::int32_t>(1u << (12 + bought)) : 0;
  for (const info::unitinf_t* record : goods.records) {
    if (record->type == 11 && record->effect_code == 7 && !expansion_left) continue;
    entries.push_back({record, -data::item_value(*record, nullptr)});
  }
  return entries;
}

owned_counts_t owned_counts(const data::item_list_t& inventory)
{
  owned_counts_t counts;
  // A new id starts at 0 in the map, so stacks of 5 and 3 of one id add up to 8.
  for (const data::item_t& entry : inventory.items) counts[entry.id] += entry.individual() ? 1 : entry.owner_or_count;
  return counts;
}

std::int32_t owned_count(const info::unitinf_t& record, std::uint32_t flags, const owned_counts_t& counts)
{
  // Tested before the flag goods, because is_flag_goods is true for expansions too. Flags of
  // 0x7000 count as 3.
  if (is_storage_expansion(record)) return std::popcount(flags & expansion_bits);
  if (is_flag_goods(record)) return (flags & static_cast<std::uint32_t>(record.effect_value)) != 0 ? 1 : 0;
  const auto it = counts.find(record.id);
  return it != counts.end() ? it->second : 0;
}

}  // namespace tobiro::camp
