// The goods of a shop, built once from the ids a script gives: goods groups
// of the shop or exchange table, single items, and negative ids that stand
// for the shop's special offer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game_data/records/unit_records.h"

namespace tobiro::camp {

struct shop_goods_t {
  // In the unit table's file order, each record once.
  std::vector<const info::unitinf_t*> records;
  // The largest -id of the negative ids (goods mode 0 only).
  std::int32_t max_negative = 0;
  // A private copy of the special offer's record, made at the first
  // negative id in goods mode 0.
  std::shared_ptr<info::unitinf_t> special;
};

shop_goods_t make_shop_goods(std::int32_t goods_mode, std::span<const std::int32_t> ids);

}  // namespace tobiro::camp
