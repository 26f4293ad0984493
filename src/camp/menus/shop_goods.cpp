/*
 * Turns the ids from a script into the ordered records of a shop. In goods mode 0 the first
 * negative id adds a private copy of the special offer. The list holds a bare pointer to that
 * copy, which stays valid only as long as some shared pointer, such as the returned struct's,
 * keeps it alive.
 */
#include "camp/menus/shop_goods.h"

#include <algorithm>

#include "game_data/record_queries.h"

namespace tobiro::camp {
namespace {

constexpr std::int32_t kSpecialOffer = 0x080200FF;

}  // namespace

shop_goods_t make_shop_goods(std::int32_t goods_mode, std::span<const std::int32_t> ids)
{
  shop_goods_t goods;
  goods.records = data::shop_goods_list(ids, goods_mode == 0 ? 0 : 2);
  if (goods_mode == 0) {
    for (const std::int32_t id : ids) {
      if (id >= 0) continue;
      goods.max_negative = std::max(goods.max_negative, -id);
      // Later negative ids still raise max_negative but add no second offer: -2 and then -5 give 5
      // and one record.
      if (goods.special) continue;
      if (const info::unitinf_t* record = data::find_unitinf(kSpecialOffer)) {
        goods.special = std::make_shared<info::unitinf_t>(*record);
        goods.records.push_back(goods.special.get());
      }
    }
  }
  std::stable_sort(goods.records.begin(), goods.records.end(),
                   [](const info::unitinf_t* a, const info::unitinf_t* b) { return a->order < b->order; });
  // Removes only neighbours with the same pointer, so the sort has to come first.
  goods.records.erase(std::unique(goods.records.begin(), goods.records.end()), goods.records.end());
  return goods;
}

}  // namespace tobiro::camp
