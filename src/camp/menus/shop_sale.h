// Selling from the inventory: how many units the shop takes before the
// money reaches its cap, and the sale itself, which goes on through the
// other stacks of the same kind.
#pragma once

#include <cstdint>

#include "camp/io.h"
#include "camp/menus/trade_offer.h"

namespace tobiro::camp {

// The money cap (btConfig 9).
std::int32_t money_cap();

// The entry at `index` sold at `price` each.
trade_offer_t sale_offer(const data::item_list_t& inventory, std::int32_t index, std::int32_t price,
                         std::int32_t money);

struct sale_t {
  std::int32_t sold = 0;
  std::int32_t money = 0;
};
// Sells up to `count` units, starting at `index` of `list`. An entry the
// data interface may not remove (worn and cursed) is never sold.
sale_t sell_items(io_t& io, data::item_section_t& list, std::int32_t index, std::int32_t count, std::int32_t price,
                  std::int32_t money);

}  // namespace tobiro::camp
