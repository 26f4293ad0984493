/*
 * Unit growth, item values and prices, storage capacity, random draws and equipment bonuses are
 * checked against figures worked out from a small fixed item world. Each fixture test reinstalls
 * that world and empties the store, then sets the items or integer values its case needs. Storage
 * settings are the exception: they are read from a Lua function and kept until another read is
 * requested, so those tests request one before relying on them. Random results use fixed seeds,
 * which makes the counted hits repeatable.
 */
#include <gtest/gtest.h>

#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "game_data/store/combination_bonus.h"
#include "game_data/store/configured_draws.h"
#include "game_data/store/equipment_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_prices.h"
#include "game_data/store/item_stats.h"
#include "game_data/store/price_curve.h"
#include "game_data/store/random_draws.h"
#include "game_data/store/storage_expansion.h"
#include "game_data/store/storage_settings.h"
#include "game_data/store/value_tables.h"
#include "game_data/unit_stats.h"
#include "item_world.h"

namespace {

using namespace tobiro::data;
using namespace fixture;
using tobiro::Xorshift::xorshift_t;

class PricesAndStats : public testing::Test {
 protected:
  void SetUp() override
  {
    install_item_world();
    reset_store();
  }
};

TEST_F(PricesAndStats, StatsGrowFromTheRecordAndTheConfiguredOffset)
{
  const tobiro::info::unitinf_t& unit = *find_unitinf(grower);
  EXPECT_EQ(stats_at_level(unit, 2), (stat_block_t{64, 7, 6, 7}));
  EXPECT_EQ(stats_at_level(unit, 3), (stat_block_t{90, 10, 6, 7}));
  EXPECT_EQ(stats_at_level(*find_unitinf(stayer), 40, {.offset = true})[1], 1.0) << "no growth record";

  // Configuration 119 = 5, 121 = 2.
  const stat_block_t at15 = stats_at_level(unit, 15);
  const stat_block_t at10 = stats_at_level(unit, 10);
  struct row_t {
    bool offset, lowered, variant;
    stat_block_t grown;
    double scale;
  } rows[] = {
      {true, false, false, at15, 10 / 100.0 * 2 + 1},
      {false, true, false, at15, 10 / 100.0 * 2 + 1},
      {false, true, true, at10, 5 / 100.0 * 2 + 1},
  };
  for (const row_t& row : rows) {
    const stat_block_t s = stats_at_level(unit, 10, {row.offset, row.lowered, row.variant});
    EXPECT_DOUBLE_EQ(s[0], row.grown[0] * row.scale) << row.offset << row.lowered << row.variant;
    // Only stat 0 is scaled; stat 1 keeps its grown value.
    EXPECT_EQ(s[1], row.grown[1]);
  }
  // Values are cut toward zero, so -2.9 becomes -2 where rounding down would give -3.
  EXPECT_EQ(truncate_stats(std::vector<double>{2.9, -2.9, 0.0}), (std::vector<std::int32_t>{2, -2, 0}));
}

TEST_F(PricesAndStats, CombinationFilter)
{
  // A positive entry must be matched exactly, 0 accepts anything, and a negative entry rejects its
  // own magnitude: -7 lets 8 and 0 through but not 7.
  const std::array<std::int32_t, 3> filter = {5, 0, -7};
  EXPECT_TRUE(signed_filter_match3(filter, {5, 0, 0}));
  EXPECT_TRUE(signed_filter_match3(filter, {5, 9, 8}));
  EXPECT_FALSE(signed_filter_match3(filter, {5, 9, 7}));
  EXPECT_FALSE(signed_filter_match3(filter, {6, 9, 8}));
}

// The curve is built downward from index 99. 999999 + 100 = 1000099, cut to a multiple of ten,
// gives 1000090 at 98, and another 100 gives 1000190 at 97. Indexes above 99 take the top value.
TEST_F(PricesAndStats, PriceCurveFromTheTop)
{
  EXPECT_EQ(price_curve(99), 999999);
  EXPECT_EQ(price_curve(98), 1000090);
  EXPECT_EQ(price_curve(97), 1000190);
  EXPECT_EQ(price_curve(0), 0);
  EXPECT_EQ(price_curve(500), 999999);
  EXPECT_EQ(price_curve_table().size(), 100u);
}

TEST(PriceCurveStep, ACurveLeavingTheRangeStopsAtItsEdge)
{
  const double nan = std::nan("");
  struct row_t {
    std::int32_t above;
    double multiplier, addend;
    std::int32_t step;
  } rows[] = {
      {999999, 1.0, 100, 1000090},
      {504902749, 12.0, 100, 2147483640},
      {-504902749, 12.0, 100, -2147483640},
      {1000, nan, 100, 0},
      {1000, std::numeric_limits<double>::infinity(), 0, 2147483640},
  };
  for (const row_t& r : rows) EXPECT_EQ(price_curve_step(r.above, r.multiplier, r.addend), r.step) << r.above;
}

TEST_F(PricesAndStats, ValuesAndPrices)
{
  item_t levelled = make(sword);
  // The curve is added to the base price: 1000 + 1000090 = 1001090.
  levelled.level_or_rot.level = 98;
  item_t appended = make(sword);
  appended.appends[0] = 3;
  // The flag counts as an attribute beside the append, so the factor applies twice: 1000 x 1.5 x
  // 1.5 = 2250.
  appended.flags |= item_flag_extra_attribute;
  set_integer_value(17, 0x1000);  // one expansion bought: the next costs 500
  struct row_t {
    const char* name;
    item_t item;
    std::int32_t value, price;
  } rows[] = {
      {"plain sword", make(sword), 1000, 1000},
      {"level 98 adds the curve", levelled, 1001090, 1001090},
      {"two attributes at 1.5 each", appended, 2250, 2250},
      {"a negative price field", make(ring), -10, 0},
      {"an expansion at rate 0.1", make(expansion), 500, 50},
      {"a stack of herbs is worth nothing", make(herb), 0, 0},
  };
  for (const row_t& row : rows) {
    EXPECT_EQ(item_value(*row.item.record, &row.item), row.value) << row.name;
    EXPECT_EQ(item_price(*row.item.record, row.item), row.price) << row.name;
  }
  // With nothing bought the next expansion is the first, worth 3. Its price of 0.3 comes out as 1,
  // whereas the values 0 and -10 above are priced at 0.
  set_integer_value(17, 0);
  EXPECT_EQ(item_price(*find_unitinf(expansion), make(expansion)), 1) << "value 3 at rate 0.1";
}

// Bought steps are flags from bit 12 upward, and the index is the first one not set. 0x5000 has
// bits 12 and 14, so the gap at bit 13 gives 1. 0x7000 has all three steps, which leaves nothing
// to buy and gives -1.
TEST_F(PricesAndStats, ExpansionIndexCountsBoughtStepsInARow)
{
  struct row_t {
    std::uint32_t flags;
    std::int32_t index;
  } rows[] = {{0, 0}, {0x3000, 2}, {0x5000, 1}, {0x7000, -1}};
  for (const row_t& row : rows) {
    set_integer_value(17, static_cast<std::int32_t>(row.flags));
    EXPECT_EQ(expansion_index(), row.index) << std::hex << row.flags;
  }
}

// Owns its Lua state from construction to destruction, so an instance is used in place and not
// copied, as each copy would close the same state. The chunk runs in the constructor and defines
// the globals that the test calls.
struct lua_state_t {
  lua_State* L = luaL_newstate();
  explicit lua_state_t(const char* chunk)
  {
    luaL_openlibs(L);
    EXPECT_EQ(luaL_dostring(L, chunk), 0);
  }
  ~lua_state_t() { lua_close(L); }
  double calls()
  {
    lua_getglobal(L, "calls");
    const double n = lua_tonumber(L, -1);
    // Leaves the stack as it was found; the lua_gettop checks depend on that.
    lua_pop(L, 1);
    return n;
  }
};

TEST_F(PricesAndStats, StorageSettingsAreReadOnceUntilAReset)
{
  lua_state_t failing("calls = 0 function DAT_GetStorageSettings() calls = calls + 1 return 1, 'x' end");
  // Settings outlast a single test, so a read has to be requested before the first count can be
  // trusted.
  request_storage_settings_again();
  // Kept as a copy, so a later read cannot change what the second answer is compared with.
  const storage_settings_t before = storage_settings(failing.L);
  EXPECT_EQ(storage_settings(failing.L).valid, before.valid);
  EXPECT_EQ(failing.calls(), 1.0) << "a bad answer is not asked again";
  EXPECT_EQ(lua_gettop(failing.L), 0);

  lua_state_t good("calls = 0 function DAT_GetStorageSettings() calls = calls + 1 return 10, 20, 5 end");
  // The new state has a working function, but the failed read already used up the request, so it
  // is not called.
  storage_settings(good.L);
  EXPECT_EQ(good.calls(), 0.0) << "no read is due before a reset";
  request_storage_settings_again();
  const storage_settings_t& s = storage_settings(good.L);
  storage_settings(good.L);
  EXPECT_EQ(good.calls(), 1.0);
  EXPECT_TRUE(s.valid);
  EXPECT_EQ((std::array{s.base_capacity, s.maximum_capacity, s.step}), (std::array{10, 20, 5}));
  EXPECT_EQ(lua_gettop(good.L), 0);

  // Relies on the good read just before: the valid flag seen here is the one left by it.
  lua_state_t none("");
  request_storage_settings_again();
  EXPECT_TRUE(storage_settings(none.L).valid) << "a missing function keeps the last good values";
}

TEST_F(PricesAndStats, StorageExpansionRaisesTheCapacityWithinTheMaximum)
{
  lua_state_t good("function DAT_GetStorageSettings() return 10, 20, 4 end");
  request_storage_settings_again();
  ASSERT_TRUE(storage_settings(good.L).valid);
  // Capacity carries from row to row. With base 10 and step 4, no flags would give 10, but the
  // present 12 is not lowered; two flags give 18; three give 22, held to the maximum of 20.
  item_section_for_change(game_data_store().strage).capacity = 12;
  struct row_t {
    std::uint32_t flags;
    std::uint32_t capacity;
  } rows[] = {{0x0, 12}, {0x3000, 18}, {0x80007003, 20}};
  for (const row_t& row : rows) {
    const expansion_result_t r = apply_storage_expansion(row.flags);
    EXPECT_TRUE(r.applied);
    // Bit 31 and the low twelve bits are dropped, so 0x80007003 counts as 0x7000.
    EXPECT_EQ(r.mask, row.flags & 0x7FFFF000u);
    EXPECT_EQ(item_section_get(game_data_store().strage).capacity, row.capacity) << std::hex << row.flags;
  }
}

TEST_F(PricesAndStats, ConfiguredDraws)
{
  // 28 lies halfway from 1 to 55, so the result is halfway from 12 to 6. An input past the end
  // takes the end value, and an empty range such as 4 to 4 gives the second value without a
  // division.
  EXPECT_EQ(clamped_interpolation(28, 1, 55, 12.0, 6.0), 9.0);
  EXPECT_EQ(clamped_interpolation(90, 1, 55, 12.0, 6.0), 6.0);
  EXPECT_EQ(clamped_interpolation(3, 4, 4, 1.0, 2.0), 2.0);

  // The count chance at level 1: 1/12 for count 0, 1/144 for count 1.
  xorshift_t<32> g{0x12345678u};
  int hits[2] = {0, 0};
  // Expected hits are 144000 / 12 = 12000 and 144000 / 144 = 1000. The margins are roughly four
  // standard deviations wide.
  for (int i = 0; i < 144000; ++i)
    for (int n = 0; n < 2; ++n) hits[n] += count_chance(n, g, 1) ? 1 : 0;
  EXPECT_NEAR(hits[0], 12000, 400);
  EXPECT_NEAR(hits[1], 1000, 120);

  xorshift_t<64> g64;
  g64.set(0x0139408DCBBF7A44ull);
  // Weights 1, 0 and 3 share 40000 draws as about 10000, none and 30000. The values 10, 20 and 30
  // map to slots 0 to 2 of picked.
  const weighted_value_t list[] = {{1.0, 10}, {0.0, 20}, {3.0, 30}};
  int picked[3] = {0, 0, 0};
  for (int i = 0; i < 40000; ++i) ++picked[weighted_pick(list, g64) / 10 - 1];
  EXPECT_EQ(picked[1], 0);
  EXPECT_NEAR(picked[0], 10000, 400);
  EXPECT_EQ(bt_config_weighted_choice(configured_table::first, g64), 0) << "no pair configured";

  // A false flag moves the bank up by 20 (3 to 23, 19 to 39), while code 9 with the flag set has
  // no bank and gives 0.
  for (const auto& [code, flag, bank] : {std::tuple{3, true, 3}, {3, false, 23}, {19, false, 39}, {9, true, 0}})
    EXPECT_EQ(attribute_code_bank(code, flag), bank) << code;
}

TEST_F(PricesAndStats, PickEntryPrefersUnwornBestAppointedEquipment)
{
  item_t worn = make(sword);
  worn.owner_or_count = fighter;
  item_t better = make(sword);
  better.appends[0] = 4;
  item_t elsewhere = make(sword);
  elsewhere.owner_or_count = mage;
  item_t unidentified = make(sword, 1);
  item_list_t list;
  // The checks use positions in this list: entry 2 is the unworn sword with an append, 3 the
  // mage's, 4 the unidentified one, and 5 and 6 are the potion stacks.
  list.items = {worn, make(sword), better, elsewhere, unidentified, make(potion, 2, 3), make(potion, 2, 1)};
  EXPECT_EQ(list.pick_entry(sword, 0, fighter), 2u);
  // With entries 1 and 2 now worn by the fighter, the mage's sword at 3 wins. The unidentified
  // sword at 4 is unworn but still passed over.
  list.items[1].owner_or_count = fighter;
  list.items[2].owner_or_count = fighter;
  EXPECT_EQ(list.pick_entry(sword, 0, fighter), 3u) << "another owner's before the owner's own";
  EXPECT_EQ(list.pick_entry(sword, 1, fighter), list.end()) << "no sword at level 1";
  EXPECT_EQ(list.pick_entry(potion, 0, 0), 6u) << "the smallest stack";
  EXPECT_EQ(equipped_ids(list, fighter), (std::array<std::int32_t, 3>{sword, 0, 0}));
}

TEST_F(PricesAndStats, EquipmentStatsFromDescriptorsPassivesAndLevel)
{
  item_t sword23 = make(set_sword);
  sword23.level_or_rot.level = 4;
  const stat_block_t base{100, 8, 6, 4};
  item_stat_sums_t sums;
  add_stats(sword23, sums, base);
  EXPECT_EQ(sums.primary, 10.0);
  // Stat 1 takes 2.5 + 1.25; stat 2 takes 0.5 x its base.
  EXPECT_EQ(sums.stats, (stat_block_t{0, 3.75, 3, 0}));
  EXPECT_EQ(sums.bonus, 3.0) << "the weapon's kind-66 addend";
  EXPECT_EQ(sums.level_sum, 4);
  passive_map_t none;
  // A new object, because add_stats adds to the sums it is given.
  item_stat_sums_t given;
  add_stats(sword23, given, base, &none);
  EXPECT_EQ(given.bonus, 0.0) << "a given map replaces the item's own passives";

  EXPECT_EQ(stat_breakdown(sword23, base), (stat_block_t{4, 3, 3.75, 10}));
  EXPECT_EQ(stat_breakdown(make(ring), base), (stat_block_t{}));
  EXPECT_EQ(stat_breakdown(make(potion), base), (stat_block_t{}));
}

TEST_F(PricesAndStats, CombinationBonusFollowsTheWornSet)
{
  auto worn = [](std::int32_t id) {
    item_t item = make(id);
    item.owner_or_count = fighter;
    return item;
  };
  const stat_block_t current{50, 10, 0, 0};
  // The bonus comes from the current stats: half of stat 1, which is 10, plus 5.
  const stat_block_t matched{0, 0.5 * 10 + 5, 0, 0};
  item_list_t& items = item_section_for_change(game_data_store().items);
  items.items = {worn(set_sword), worn(armour)};
  EXPECT_EQ(combination_bonus(current, fighter, nullptr, false), matched);
  EXPECT_EQ(combination_bonus(current, mage, nullptr, false), stat_block_t{}) << "another unit's set";

  // The last argument chooses the question: true treats the item as put on, false as taken off.
  // Putting on the ring gives no bonus, and putting on another sword pushes out the set sword and
  // breaks the set.
  const item_t ring_item = make(ring);
  EXPECT_EQ(combination_bonus(current, fighter, &ring_item, true), stat_block_t{}) << "the ring is excluded";
  const item_t plain_sword = make(sword);
  EXPECT_EQ(combination_bonus(current, fighter, &plain_sword, true), stat_block_t{}) << "the set sword replaced";
  const item_t same = worn(set_sword);
  EXPECT_EQ(combination_bonus(current, fighter, &same, false), stat_block_t{}) << "the set sword taken off";
  // Taking off a sword the fighter does not wear changes nothing, so the set still counts.
  EXPECT_EQ(combination_bonus(current, fighter, &plain_sword, false), matched);

  items.items = {worn(set_sword)};
  EXPECT_EQ(combination_bonus(current, fighter, nullptr, false), stat_block_t{}) << "no armour";
  const item_t armour_item = make(armour);
  EXPECT_EQ(combination_bonus(current, fighter, &armour_item, true), matched) << "the armour tried on";
}

}  // namespace
