/*
 * Checks the order organize_items gives a list, first one rule at a time on pairs, then for items
 * no rule separates, then on a mixed list. Items are made against small unit and skill tables,
 * organized() sorts a copy, and expect_order() compares the result position by position. Making an
 * item looks up its record at once, so every test installs the tables before it builds any items.
 */
#include "camp/lists/organize_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_data/record_queries.h"
#include "game_data/world_fixture.h"

namespace {

using tobiro::data::item_list_t;
using tobiro::data::item_t;

constexpr std::int32_t player = 10;
constexpr std::int32_t partner = 20;
// These feed the heal of good 52, so changing them can swap 52 and 50 in the expected orders.
constexpr tobiro::data::stat_block_t player_stats{10.0, 20.0, 30.0, 40.0};

// The player holds class-1 weapons, the partner class 2. Kinds: a sword of
// class 1 (category 1), two blades of classes 8 and 24 (both category 4),
// protection, an accessory and three goods of one category (5), two of type
// 10 that heal and one of type 11.
void install_organize_world()
{
  // A static local runs its initializer once, so every test may call this function and the tables
  // are still written only one time.
  static const bool installed = [] {
    fixture::write_table("btUnit", "unit", R"([
      {"id": 10, "type": 1, "value_word": 1},
      {"id": 20, "type": 1, "value_word": 2},
      {"id": 30, "type": 7, "kind_bits": 1, "stats": [10, 0, 0, 0, 0]},
      {"id": 31, "type": 7, "kind_bits": 8, "stats": [10, 0, 0, 0, 0]},
      {"id": 32, "type": 7, "kind_bits": 24, "stats": [10, 0, 0, 0, 0]},
      {"id": 40, "type": 8, "stats": [5, 0, 0, 0, 0]},
      {"id": 41, "type": 9},
      {"id": 50, "type": 10, "race_id": 553648164, "kind_bits": 99, "item_flags": 1},
      {"id": 51, "type": 11, "race_id": 553648164, "kind_bits": 99, "item_flags": 1},
      {"id": 52, "type": 10, "race_id": 553648164, "kind_bits": 99, "item_flags": 1}])");
    // Goods 50 and 52 heal: 50 from its base alone, 52 from its base and the
    // first stat.
    fixture::write_table("btSkill", "skill", R"([
      {"skill_id": 50, "effect_kind": 2, "first_param": 16, "real_params": [1, 30, 0, 0]},
      {"skill_id": 52, "effect_kind": 2, "first_param": 4, "real_params": [1, 15, 0, 0]}])");
    return true;
  }();
  (void)installed;
}

item_t make(std::int32_t id, std::uint32_t flags, std::int32_t owner_or_count, std::int32_t level = 0)
{
  item_t item;
  item.id = id;
  // The record is looked up here and kept in the item, so the id must already be in the unit
  // table.
  item.record = tobiro::data::find_unitinf(id);
  item.flags = flags;
  // One field with two meanings: the count for a stack, the wearer's id for equipment, and 0 for
  // equipment nobody wears.
  item.owner_or_count = owner_or_count;
  item.level_or_rot.level = level;
  return item;
}

constexpr std::uint32_t individual = 0x01 | 0x10;  // identified equipment
constexpr std::uint32_t unidentified = 0x01 | 0x08;

item_t stack(std::int32_t id, std::int32_t count) { return make(id, 0, count); }
item_t worn(std::int32_t id, std::int32_t owner) { return make(id, individual, owner); }
item_t loose(std::int32_t id, std::int32_t level = 0) { return make(id, individual, 0, level); }

// Takes the list by value, so the caller's items stay as they were and the same case can be sorted
// again from another order. Passing 0 as `who` sorts without a player.
std::vector<item_t> organized(std::vector<item_t> items, std::int32_t who = player)
{
  item_list_t list;
  list.items = std::move(items);
  tobiro::camp::organize_items(list, who, player_stats);
  return list.items;
}

void expect_order(const std::vector<item_t>& got, const std::vector<item_t>& want, const std::string& what)
{
  // The sizes are asserted first, since the loop indexes `got` by the length of `want`.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(got[i].equals(want[i])) << what << ": position " << i;
}

struct order_case {
  const char* rule;
  item_t first;
  item_t second;
  std::int32_t player = player;
};

TEST(OrganizeItems, EachRuleOrdersAPairWhicheverWayItCame)
{
  install_organize_world();
  item_t appended = loose(30);
  appended.appends[0] = 5;
  // Each pair is meant to be settled by the rule it names. For example, weapon 31 is category 4
  // and goods 50 category 5, so the weapon leads by category although the player cannot hold it.
  const std::vector<order_case> cases = {
      {"worn by the player before worn by the partner", worn(40, player), worn(40, partner)},
      {"worn by the partner before a weapon the player can hold", worn(40, partner), loose(30)},
      {"a weapon the player can hold before one he cannot", loose(30), loose(31)},
      {"a weapon the player cannot hold sorts with the stacks by category", loose(31), stack(50, 1)},
      {"without a player, worn items by owner id", worn(40, player), worn(40, partner), 0},
      {"identified before unidentified of one kind", loose(31), make(31, unidentified, 0)},
      {"category: protection before accessories", loose(40), loose(41)},
      {"type within one category", stack(50, 1), stack(51, 1)},
      {"weapon class within one category", loose(31), loose(32)},
      {"more appends first", appended, loose(30)},
      {"the weaker piece of equipment first", loose(31, 1), loose(31, 4)},
      {"the weaker heal first", stack(52, 1), stack(50, 1)},
      {"the bigger stack first", stack(51, 7), stack(51, 2)},
  };
  for (const order_case& c : cases) {
    // Sorting the pair both ways round shows that the rule decides the order. A sort that merely
    // kept its input would pass one of the two checks and fail the other.
    expect_order(organized({c.first, c.second}, c.player), {c.first, c.second}, c.rule);
    expect_order(organized({c.second, c.first}, c.player), {c.first, c.second}, c.rule);
  }
}

TEST(OrganizeItems, ItemsNoRuleTellsApartKeepTheirOrder)
{
  install_organize_world();
  item_t cursed = loose(41);
  // The extra flag belongs to no ordering rule, so the two accessories tie. Each must stay where
  // it was given, which an unstable sort would not guarantee.
  cursed.flags |= 0x20;
  expect_order(organized({cursed, loose(41)}), {cursed, loose(41)}, "cursed first as given");
  expect_order(organized({loose(41), cursed}), {loose(41), cursed}, "plain first as given");
}

TEST(OrganizeItems, AMixedListSortsToAFixedOrderAndStaysThere)
{
  install_organize_world();
  // Worn pieces lead, then weapon 30, which the player can hold. The rest go by category: weapons
  // 31 and 32, the goods, protection, accessory. Among the goods, type 10 precedes type 11, the
  // weaker heal 52 precedes 50, and three of 52 precede one.
  const std::vector<item_t> golden = {
      worn(30, player), worn(40, partner), loose(30),    loose(31, 2), make(31, unidentified, 0),
      loose(32),        stack(52, 3),      stack(52, 1), stack(50, 1), stack(51, 4),
      loose(40),        loose(41),
  };
  const std::vector<item_t> shuffled = {
      stack(52, 1), loose(41),    make(31, unidentified, 0), worn(40, partner), stack(51, 4),
      loose(32),    stack(50, 1), worn(30, player),          loose(40),         stack(52, 3),
      loose(30),    loose(31, 2),
  };
  expect_order(organized(shuffled), golden, "a shuffled list");
  // Sorting a sorted list must change nothing, so organizing twice gives the same list as
  // organizing once.
  expect_order(organized(golden), golden, "a sorted list");
}

}  // namespace
