// Buying goods: how many units the party has room and money for, and the
// purchase itself. One-time goods and storage expansions are not carried:
// they set their bit of the purchase flags (integer 17), once.
#pragma once

#include <cstdint>

#include "camp/io.h"
#include "camp/menus/trade_offer.h"

namespace tobiro::camp {

inline constexpr std::uint32_t kNoGoodsFlag = 0x80000000u;

// The purchase-flag bit of one-time goods and storage expansions, else
// kNoGoodsFlag.
std::uint32_t goods_flag_mask(const data::item_t& item);
// Goods that set a purchase flag instead of entering the inventory.
bool is_flag_goods(const info::unitinf_t& record);
bool is_storage_expansion(const info::unitinf_t& record);

// Units of the goods the inventory (or the purchase flags) has room for.
std::int32_t purchase_room(const data::item_t& goods, const data::item_list_t& inventory, std::uint32_t flags);
// Currency kind 0 is money; the other currencies have their own texts.
trade_offer_t purchase_offer(std::int32_t room, std::int32_t cost, std::int32_t money, std::int32_t currency_kind);
std::int32_t purchase_row_format(std::int32_t currency_kind);

struct purchase_t {
  io_t::result_id result = io_t::refused;
  std::int32_t money = 0;
  bool expanded = false;  // a storage expansion was bought
};
// Buys up to `count` units while the money lasts.
purchase_t buy_goods(io_t& io, const data::item_t& goods, std::int32_t cost, std::int32_t count, std::int32_t money);

}  // namespace tobiro::camp
