/*
 * Works out how many units can be bought and carries out the purchase. Flag goods set a bit in the
 * stored purchase flags, while other goods enter the inventory one unit at a time through the data
 * interface. purchase_room gives the space, purchase_offer narrows it by the money or picks the
 * text of a refusal, and buy_goods tests the money again before each unit. The caller gets the
 * remaining money back in the result; it is not stored here.
 */
#include "camp/menus/shop_purchase.h"

#include <algorithm>
#include <climits>

#include "game_data/records/unit_records.h"
#include "game_data/store/storage_expansion.h"
#include "game_data/store/value_tables.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t kind_one_time = 5;
constexpr std::int32_t kind_storage_expansion = 7;

constexpr std::int32_t text_no_room = 116;
constexpr std::int32_t text_no_money = 114;
constexpr std::int32_t text_no_currency = 115;

}  // namespace

bool is_storage_expansion(const info::unitinf_t& record)
{
  return record.is_type_6_10_11() && record.effect_code == kind_storage_expansion;
}

bool is_flag_goods(const info::unitinf_t& record)
{
  return record.is_type_6_10_11() && (record.effect_code == kind_one_time || is_storage_expansion(record));
}

std::uint32_t goods_flag_mask(const data::item_t& item)
{
  const info::unitinf_t* record = item.record;
  // Past this test effect_value is returned for any nonzero effect code, so callers here ask
  // is_flag_goods before they treat the result as a flag.
  if (record == nullptr || !record->is_type_6_10_11() || record->effect_code == 0) return kNoGoodsFlag;
  return static_cast<std::uint32_t>(record->effect_value);
}

std::int32_t purchase_room(const data::item_t& goods, const data::item_list_t& inventory, std::uint32_t flags)
{
  const info::unitinf_t* record = goods.record;
  if (record == nullptr) return 0;
  // Room for one while the bit is clear, and none once it is set; the inventory's space plays no
  // part.
  if (is_flag_goods(*record)) return (goods_flag_mask(goods) & flags) == 0 ? 1 : 0;
  const std::int64_t entries = static_cast<std::int64_t>(inventory.items.size());
  // Stays at 0 when the list holds more entries than its capacity.
  const std::int64_t free = std::max<std::int64_t>(std::int64_t{inventory.capacity} - entries, 0);
  // Goods outside these types take a whole entry for each unit.
  if (!record->is_type_6_10_11()) return static_cast<std::int32_t>(std::min<std::int64_t>(free, INT_MAX));
  const std::int64_t limit = record->kind_bits;
  // Free entries count as full stacks, and stacks of the same id add what they lack. With a limit
  // of 20, two free entries and stacks of 15 and 20, the room is 40 + 5 + 0 = 45.
  std::int64_t room = free * limit;
  for (const data::item_t& entry : inventory.items) {
    if (entry.id != goods.id) continue;
    const std::int64_t count = entry.individual() ? 1 : entry.owner_or_count;
    // A stack above the limit adds nothing instead of reducing the room.
    if (count < limit) room += limit - count;
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(room, 0, INT_MAX));
}

std::int32_t purchase_row_format(std::int32_t currency_kind) { return currency_kind == 0 ? 119 : 122; }

trade_offer_t purchase_offer(std::int32_t room, std::int32_t cost, std::int32_t money, std::int32_t currency_kind)
{
  if (room < 1) return {text_no_room, 0, 0};
  // Goods without a cost cannot be chosen; the room alone limits them here.
  const std::int32_t n = cost > 0 ? std::min(room, money / cost) : room;
  if (n < 1) return {currency_kind == 0 ? text_no_money : text_no_currency, 0, 0};
  return {0, n, 0};
}

purchase_t buy_goods(io_t& io, const data::item_t& goods, std::int32_t cost, std::int32_t count, std::int32_t money)
{
  purchase_t purchase{io_t::refused, money, false};
  // With a count of 5, a cost of 300 and 1000 in money, three units are bought and 100 is left.
  for (std::int32_t i = 0; i < count && purchase.money >= cost; ++i) {
    if (goods.record != nullptr && is_flag_goods(*goods.record)) {
      // Read afresh from the store, so that the new bit is added to those already set and none is
      // lost.
      const auto flags = static_cast<std::uint32_t>(data::get_integer_value(data::purchase_flags_entry));
      const std::uint32_t bought = flags | goods_flag_mask(goods);
      data::set_integer_value(data::purchase_flags_entry, static_cast<std::int32_t>(bought));
      purchase.money -= cost;
      purchase.result = io_t::done;
      if (is_storage_expansion(*goods.record)) {
        // Gets the flags with the new bit included, after they have been stored.
        data::apply_storage_expansion(bought);
        purchase.expanded = true;
      }
      // A flag can be set just once, so one unit is bought whatever the count.
      break;
    }
    if (!io.can_take_item(goods)) break;
    const io_t::result_id r = io.take_item(goods);
    // Keeps the largest result code of the units so far, giving the caller one code for the whole
    // purchase.
    purchase.result = std::max(purchase.result, r);
    if (r == io_t::refused) break;
    // Paid only after the unit was accepted, so a refused one costs nothing.
    purchase.money -= cost;
  }
  return purchase;
}

}  // namespace tobiro::camp
