/*
 * Checks buying and selling in a shop, from the quantities on offer to the changes in money,
 * inventory and storage. Goods come in three sorts: stacks and equipment take inventory entries,
 * one-time goods set a bit in integer value 17, and storage expansions set a bit there and raise
 * the storage's capacity. The trade functions take the player's money as an argument and return
 * the new amount, so the tests compare return values with the shared game data.
 */
#include <gtest/gtest.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "game_data/store/storage_settings.h"
#include "camp/menus/goods_entries.h"
#include "camp/menus/shop_purchase.h"
#include "camp/menus/shop_sale.h"
#include "menus_world.h"

namespace {

using namespace tobiro;
using namespace tobiro::camp;
using menus_world::inventory;
using menus_world::make;
using menus_world::worn;

// The value is stored signed; as unsigned it compares directly with bit masks.
std::uint32_t purchase_flags() { return static_cast<std::uint32_t>(data::get_integer_value(17)); }

TEST(ShopPurchase, RoomCountsFreeEntriesAndShortStacks)
{
  // Three entries with two in use leave one free, worth 10 potions, and the stack of 8 takes 2
  // more. The gems are at their limit of 4 and add no room.
  menus_world::start({make(menus_world::potion, 8), make(menus_world::gem, 4)}, 3);
  EXPECT_EQ(purchase_room(make(menus_world::potion), inventory(), 0), 1 * 10 + 2);
  EXPECT_EQ(purchase_room(make(menus_world::sword), inventory(), 0), 1) << "equipment takes one entry each";
  inventory().items.push_back(make(menus_world::potion, 10));
  EXPECT_EQ(purchase_room(make(menus_world::potion), inventory(), 0), 2) << "full: only the short stack";
  EXPECT_EQ(purchase_room(make(menus_world::charm), inventory(), 0), 1) << "one-time goods need no entry";
  EXPECT_EQ(purchase_room(make(menus_world::charm), inventory(), 0x4), 0) << "owned already";
}

TEST(ShopPurchase, OfferedQuantitiesAndReasons)
{
  const struct {
    std::int32_t room, cost, money, kind;
    trade_offer_t offer;
  } rows[] = {
      {9, 300, 1000, 0, {0, 3, 0}},  {2, 300, 1000, 0, {0, 2, 0}},  {0, 300, 1000, 0, {116, 0, 0}},
      {9, 300, 299, 0, {114, 0, 0}}, {9, 300, 299, 1, {115, 0, 0}},
  };
  for (const auto& row : rows) {
    const trade_offer_t offer = purchase_offer(row.room, row.cost, row.money, row.kind);
    EXPECT_EQ(offer.reason, row.offer.reason) << row.room << " " << row.money;
    EXPECT_EQ(offer.count, row.offer.count) << row.room << " " << row.money;
  }
}

TEST(ShopPurchase, BuyingTakesUnitsUntilTheMoneyEnds)
{
  menus_world::start({});
  camp_io_t io;
  // Three potions cost 900 of the 1000 and end up in one stack.
  const purchase_t bought = buy_goods(io, make(menus_world::potion), 300, 3, 1000);
  EXPECT_EQ(bought.result, io_t::done);
  EXPECT_EQ(bought.money, 100);
  ASSERT_EQ(inventory().items.size(), 1u);
  EXPECT_EQ(inventory().items[0].owner_or_count, 3);

  EXPECT_EQ(buy_goods(io, make(menus_world::potion), 300, 1, 299).result, io_t::refused);
}

TEST(ShopPurchase, OneTimeGoodsSetTheirBitAndPayOnce)
{
  menus_world::start({});
  // An expansion bit is set beforehand to show that the purchase adds its own bit and keeps the
  // others: 0x1000 | 0x4 = 0x1004.
  data::set_integer_value(17, 0x1000);
  camp_io_t io;
  // Three are asked for, but only one is paid: 2000 - 500 = 1500.
  const purchase_t bought = buy_goods(io, make(menus_world::charm), 500, 3, 2000);
  EXPECT_EQ(bought.result, io_t::done);
  EXPECT_EQ(bought.money, 1500);
  EXPECT_FALSE(bought.expanded);
  EXPECT_EQ(purchase_flags(), 0x1004u);
  EXPECT_TRUE(inventory().items.empty());
  EXPECT_EQ(owned_count(*data::find_unitinf(menus_world::charm), purchase_flags(), {}), 1);
}

// Owns a Lua state with the chunk already run and closes it at the end of the scope. The check is
// an EXPECT because an ASSERT cannot return from a constructor.
struct lua_state_t {
  lua_State* L = luaL_newstate();
  explicit lua_state_t(const char* chunk)
  {
    luaL_openlibs(L);
    EXPECT_EQ(luaL_dostring(L, chunk), 0);
  }
  ~lua_state_t() { lua_close(L); }
};

TEST(ShopPurchase, StorageExpansionsRaiseTheStorageAndRunOut)
{
  menus_world::start({});
  lua_state_t script("function DAT_GetStorageSettings() return 10, 50, 5 end");
  // Asked for before the settings are read, so that they come from this script and not from an
  // earlier answer.
  data::request_storage_settings_again();
  ASSERT_TRUE(data::storage_settings(script.L).valid);
  menus_world::storage().capacity = 10;

  // A negative id stands for storage expansions, and its size is how many may be bought: two here.
  const std::int32_t ids[] = {-2};
  shop_goods_t goods = make_shop_goods(0, ids);
  ASSERT_TRUE(goods.special);
  std::vector<goods_entry_t> entries = goods_entries(goods, 0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].price, -1000);

  camp_io_t io;
  const data::item_t expansion(entries[0].record, 2);
  const purchase_t bought = buy_goods(io, expansion, 1000, 2, 5000);
  EXPECT_TRUE(bought.expanded);
  EXPECT_EQ(bought.money, 4000) << "one expansion per purchase";
  EXPECT_EQ(purchase_flags(), 0x1000u);
  // The third number of the script, 5, is the gain: 10 + 5 = 15.
  EXPECT_EQ(menus_world::storage().capacity, 15u);
  EXPECT_EQ(inventory().capacity, 20u) << "the inventory keeps its capacity";

  entries = goods_entries(goods, 0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].price, -2000) << "the next step's price";
  // Listing the goods again moves the shared special record on to the next bit.
  EXPECT_EQ(goods.special->effect_value, 0x2000);
  // The record now carries 0x2000 while the flags hold 0x1000, so a plain bit test would give 0.
  // The owned count is the number of expansions bought so far.
  EXPECT_EQ(owned_count(*entries[0].record, purchase_flags(), {}), 1);

  data::set_integer_value(17, 0x3000);
  EXPECT_TRUE(goods_entries(goods, 0).empty()) << "max_negative expansions were bought";
}

TEST(ShopPurchase, NoExpansionIsOfferedAfterTheNineteenth)
{
  menus_world::start({});
  const std::int32_t ids[] = {-30};
  shop_goods_t goods = make_shop_goods(0, ids);
  // Bits 12 to 30 are all set, which makes 19. The limit of 30 and the table's 21 prices would
  // allow more, but no bit is left to record another purchase.
  data::set_integer_value(17, 0x7FFFF000);
  EXPECT_TRUE(goods_entries(goods, 0).empty());
}

TEST(ShopSale, OffersAndReasons)
{
  menus_world::start({make(menus_world::gem, 3), worn(menus_world::sword, 0), make(menus_world::gem, 4)});
  const std::int32_t cap = money_cap();
  const struct {
    std::int32_t index, price, money;
    trade_offer_t offer;
  } rows[] = {
      {0, 100, 0, {0, 7, 0}},          {1, 1000, 0, {0, 1, 170}}, {0, 100, cap - 300, {0, 3, 0}},
      {0, 100, cap - 99, {113, 0, 0}}, {5, 100, 0, {117, 0, 0}},
  };
  for (const auto& row : rows) {
    const trade_offer_t offer = sale_offer(inventory(), row.index, row.price, row.money);
    EXPECT_EQ(offer.reason, row.offer.reason) << row.index << " " << row.money;
    EXPECT_EQ(offer.count, row.offer.count) << row.index << " " << row.money;
    EXPECT_EQ(offer.single_text, row.offer.single_text) << row.index << " " << row.money;
  }
}

TEST(ShopSale, SellingGoesOnThroughTheOtherStacks)
{
  menus_world::start({make(menus_world::gem, 3), worn(menus_world::sword, 0), make(menus_world::gem, 4)});
  camp_io_t io;
  // The first stack gives 3 and its entry is removed, which moves the second gem stack from index
  // 2 to 1. That stack gives the other 2 and keeps 2.
  const sale_t sale = sell_items(io, data::game_data_store().items, 0, 5, 100, 1000);
  EXPECT_EQ(sale.sold, 5);
  EXPECT_EQ(sale.money, 1500);
  ASSERT_EQ(inventory().items.size(), 2u);
  EXPECT_EQ(inventory().items[1].id, menus_world::gem);
  EXPECT_EQ(inventory().items[1].owner_or_count, 2);
}

TEST(ShopSale, NothingIsSoldAtTheCapOrWhenWornAndCursed)
{
  menus_world::start({make(menus_world::gem, 3), worn(menus_world::sword, 10)});
  inventory().items[1].flags |= data::item_flag_cursed;
  camp_io_t io;
  // At 99 below the cap, a price of 100 no longer fits, and nothing is sold for part of its price.
  const sale_t capped = sell_items(io, data::game_data_store().items, 0, 1, 100, money_cap() - 100 + 1);
  EXPECT_EQ(capped.sold, 0);
  const sale_t cursed = sell_items(io, data::game_data_store().items, 1, 1, 1000, 0);
  EXPECT_EQ(cursed.sold, 0);
  EXPECT_EQ(cursed.money, 0);
  EXPECT_EQ(inventory().items.size(), 2u);
}

}  // namespace
