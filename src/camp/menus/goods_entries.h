// The goods a shop offers with their prices, and how many of each the party
// already owns.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "camp/menus/shop_goods.h"

namespace tobiro::data {
struct item_list_t;
}

namespace tobiro::camp {

struct goods_entry_t {
  const info::unitinf_t* record = nullptr;
  std::int32_t price = 0;  // negative: the party pays its magnitude
};

// In the shop's order. Goods mode 0 prices from the shop table and offers
// the next storage expansion (the special offer, whose bit is set here)
// while any is left; the other modes price from the exchange field.
std::vector<goods_entry_t> goods_entries(shop_goods_t& goods, std::int32_t goods_mode);

// Item id to the units carried (an individual item counts 1).
using owned_counts_t = std::unordered_map<std::int32_t, std::int32_t>;
owned_counts_t owned_counts(const data::item_list_t& inventory);
// One-time goods count 1 once bought, storage expansions the number bought.
std::int32_t owned_count(const info::unitinf_t& record, std::uint32_t flags, const owned_counts_t& counts);

}  // namespace tobiro::camp
