/*
 * Works out how many units the shop can take and then sells them. sale_offer adds up the stacks of
 * the same id and limits the sum by the distance to the money cap. sell_items removes units
 * through the data interface, entry by entry, and reads the list again after each removal. The new
 * amount of money is returned and not stored here.
 */
#include "camp/menus/shop_sale.h"

#include <algorithm>
#include <climits>

#include "game_data/bt_config.h"

namespace tobiro::camp {

namespace {

constexpr std::int32_t text_money_full = 113;
constexpr std::int32_t text_nothing_to_sell = 117;
constexpr std::int32_t text_sell_one = 170;

bool inside(const data::item_list_t& list, std::int32_t index)
{
  return index >= 0 && static_cast<std::size_t>(index) < list.items.size();
}

// The next entry of the id: the first at or after `index`, else the last
// before it; -1 when none is left.
std::int32_t next_of_id(const data::item_list_t& list, std::int32_t index, std::int32_t id)
{
  const auto size = static_cast<std::int32_t>(list.items.size());
  // The search includes `index` itself, because after an entry is erased the following one stands
  // there.
  for (std::int32_t i = std::max(index, 0); i < size; ++i)
    if (list.items[static_cast<std::size_t>(i)].id == id) return i;
  // The index can equal the size once the last entry is gone; the minimum keeps the search inside
  // the list.
  for (std::int32_t i = std::min(index, size) - 1; i >= 0; --i)
    if (list.items[static_cast<std::size_t>(i)].id == id) return i;
  return -1;
}

}  // namespace

std::int32_t money_cap() { return data::bt_config_int_or(data::config_money_cap, 99999999); }

trade_offer_t sale_offer(const data::item_list_t& inventory, std::int32_t index, std::int32_t price, std::int32_t money)
{
  if (!inside(inventory, index)) return {text_nothing_to_sell, 0, 0};
  const data::item_t& item = inventory.items[static_cast<std::size_t>(index)];
  std::int64_t n = 1;
  // An individual item is sold alone, whereas a stack stands for all units of its id in the
  // inventory.
  if (!item.individual()) {
    n = 0;
    for (const data::item_t& entry : inventory.items)
      if (entry.id == item.id) n += entry.individual() ? 1 : entry.owner_or_count;
  }
  if (n < 1) return {text_nothing_to_sell, 0, 0};
  // Rows without a price cannot be chosen; the count alone limits them here.
  if (price > 0) n = std::min<std::int64_t>(n, (std::int64_t{money_cap()} - money) / price);
  // Reached when the money has no space for even one price: with a cap of 99999999, money of
  // 99999950 and a price of 100, the division 49 / 100 gives 0.
  if (n < 1) return {text_money_full, 0, 0};
  const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(n, INT_MAX));
  // A stack with a single unit does not get this text; the item must be an individual one.
  return {0, count, count == 1 && item.individual() ? text_sell_one : 0};
}

sale_t sell_items(io_t& io, data::item_section_t& list, std::int32_t index, std::int32_t count, std::int32_t price,
                  std::int32_t money)
{
  // The loop relies on this reference showing the list as it stands after each removal.
  const data::item_list_t& items = data::item_section_get(list);
  if (!inside(items, index)) return {0, money};
  const std::int64_t cap = money_cap();
  // The id and the individual state are read before the loop, since the entry may no longer exist
  // after the first removal.
  const std::int32_t id = items.items[static_cast<std::size_t>(index)].id;
  const bool individual = items.items[static_cast<std::size_t>(index)].individual();
  std::int64_t total = money;
  std::int32_t remaining = count;
  // The cap test covers the price of one unit although a removal may take several, so the count
  // must lie within what sale_offer allowed.
  while (total + price <= cap && io.can_remove_at(list, index)) {
    const std::size_t before = items.items.size();
    const io_t::counted_t removed = io.remove_at(list, index, remaining);
    if (removed.count <= 0) break;
    remaining -= removed.count;
    total += std::int64_t{removed.count} * price;
    // An unchanged size means the entry is still there, so the sale does not move on to another
    // stack. With stacks of 5 and 6 and a count of 8, a first removal of 5 that erases its entry
    // leaves 3 for the next stack.
    if (remaining < 1 || items.items.size() == before || individual) break;
    index = next_of_id(items, index, id);
    if (index < 0) break;
  }
  // The units sold are derived from what remains, so a sale that stops early reports just the
  // units removed.
  return {count - remaining, static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX))};
}

}  // namespace tobiro::camp
