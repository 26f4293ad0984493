/*
 * Checks which passive records an item gives to its wearer and to others, and how a party member's
 * passives are gathered and cached. Each test starts from a reset store over the installed item
 * world. Item results are compared as pairs of record id and count, so the map's order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/data/store/game_data_blob.h"
#include "battle/data/store/game_data_store.h"
#include "battle/data/store/item_passives.h"
#include "battle/data/store/player_passives.h"
#include "battle/data/store/value_tables.h"
#include "item_world.h"

namespace {

using namespace tobiro::data;
using namespace fixture;

class Passives : public testing::Test {
 protected:
  void SetUp() override {
    install_item_world();
    reset_store();
  }
  // The ids of the map's records with their counts.
  static std::multiset<std::pair<std::int32_t, unsigned>> sources(const passive_map_t& map) {
    // A multiset, because one item can give two entries with the same id and count: a sword on its
    // wearer yields {sword, 1} twice, which a set would merge.
    std::multiset<std::pair<std::int32_t, unsigned>> out;
    for (const auto& [kind, entry] : map) out.insert({entry.first.id, entry.second});
    return out;
  }
  static item_t worn(std::int32_t id, std::int32_t owner) {
    item_t item = make(id);
    // For an individual item this field holds the wearer's id, but for a stack it is the count, so
    // the helper suits only equipment.
    item.owner_or_count = owner;
    return item;
  }
};

TEST_F(Passives, ItemPassivesByOwnerAndStack) {
  using set_t = std::multiset<std::pair<std::int32_t, unsigned>>;
  item_t appended = worn(sword, fighter);
  appended.appends[0] = 1;
  appended.appends[1] = 1;
  appended.flags |= item_flag_extra_attribute;
  item_t armoured = worn(armour, mage);
  armoured.appends[0] = 3;
  struct row_t {
    const char* name;
    item_t item;
    std::int32_t owner;
    bool all;
    set_t expected;
  } rows[] = {
      {"the wearer gets every record", worn(sword, fighter), fighter, false, {{sword, 1}, {sword, 1}}},
      {"another wearer's sword gives the shared record", worn(sword, fighter), mage, false, {{sword, 1}}},
      {"an unworn sword gives nothing to others", make(sword), mage, false, {}},
      {"a stack counted per unit", make(herb, 2, 7), mage, false, {{herb, 7}}},
      {"a plain stack gives nothing", make(potion, 2, 7), mage, false, {}},
      {"weapon appends", appended, fighter, false, {{sword, 1}, {sword, 1}, {0x24810002, 2}, {0x24810001, 1}}},
      {"protection appends", armoured, mage, false, {{0x24400001, 1}}},
      {"appends only for the wearer", armoured, fighter, false, {}},
      {"all", armoured, fighter, true, {{0x24400001, 1}}},
  };
  for (const row_t& row : rows) EXPECT_EQ(sources(*item_passives(row.item, row.owner, row.all)), row.expected) << row.name;
}

TEST_F(Passives, MembersShareKind61AndTheCacheFollowsTheGeneration) {
  set_integer_value(0, fighter);
  // The fighter wears the ring, so the mage can show kind 61 only through sharing.
  item_section_for_change(game_data_store().items).items = {worn(ring, fighter), make(herb, 2, 2)};
  const shared_passive_map_t m = member_passives(mage);
  EXPECT_TRUE(passive_map_contains(*m, 61)) << "the ring's party-wide passive";
  EXPECT_EQ(passive_map_sum(*m, 19).begin()->second, 2u) << "herbs counted per unit";
  EXPECT_TRUE(passive_map_contains(*m, 1)) << "the common member passive";
  EXPECT_EQ(member_passives(mage), m);
  EXPECT_EQ(member_passives(fighter), current_player());

  const std::uint32_t generation = player_cache_generation();
  status_section_for_change().kind16_target_mask = 5;
  invalidate_player_cache();
  EXPECT_NE(player_cache_generation(), generation);
  // Shared pointers compare by address, and m keeps the old map alive, so a rebuilt map cannot
  // reuse its address and pass for the cached one.
  EXPECT_NE(member_passives(mage), m) << "rebuilt after the invalidation";
  EXPECT_EQ(status_section_get().kind16_target_mask, -1);
  // The generation wraps from 0xFFFFFFFF to 1, skipping 0.
  EXPECT_EQ(next_player_cache_generation(0xFFFFFFFFu), 1u);
  EXPECT_EQ(next_player_cache_generation(1u), 2u);

  int visits = 0;
  // The visitor returns false at visits 1 and 2, so both herb units are walked and the result is
  // false.
  EXPECT_FALSE(passive_map_any(*m, 19, [&](const auto&) { return ++visits > 5; }));
  EXPECT_EQ(visits, 2) << "once per unit of count";
}

}  // namespace
