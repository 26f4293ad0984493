/*
 * Passive effects are gathered from items, party members, conditions and append conditions, and
 * the checks look at which records are found and how often each one counts. Most results are maps
 * from a passive's kind to a record and its count, so a stack of seven can be one entry with count
 * 7. The world and the store are reinstalled before each test. Member maps are cached until the
 * player cache is invalidated, so the order of reads and invalidation matters there.
 */
#include <gtest/gtest.h>

#include <set>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_passives.h"
#include "game_data/store/pair_skills.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/unit_passive_queries.h"
#include "game_data/store/value_tables.h"
#include "item_world.h"

namespace {

using namespace tobiro::data;
using namespace fixture;

class Passives : public testing::Test {
 protected:
  void SetUp() override
  {
    install_item_world();
    reset_store();
  }
  // The ids of the map's records with their counts.
  static std::multiset<std::pair<std::int32_t, unsigned>> sources(const passive_map_t& map)
  {
    // A multiset, because an item with two records yields the same id and count twice, and a plain
    // set would hide the second. The kind is dropped here.
    std::multiset<std::pair<std::int32_t, unsigned>> out;
    for (const auto& [kind, entry] : map) out.insert({entry.first.id, entry.second});
    return out;
  }
  // For equipment only: on a stack the same field holds the number of units instead of the wearer.
  static item_t worn(std::int32_t id, std::int32_t owner)
  {
    item_t item = make(id);
    item.owner_or_count = owner;
    return item;
  }
};

TEST_F(Passives, ItemPassivesByOwnerAndStack)
{
  using set_t = std::multiset<std::pair<std::int32_t, unsigned>>;
  item_t appended = worn(sword, fighter);
  appended.appends[0] = 1;
  appended.appends[1] = 1;
  // The flag stands for an attribute of its own: the append counts expected below, 2 and 1, add up
  // to three.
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
  // The owner argument decides between the wearer's full records, the shared ones and nothing.
  // Passing true for all lifts that test for appends, so the mage's armour gives its append even
  // when asked for on behalf of the fighter.
  for (const row_t& row : rows)
    EXPECT_EQ(sources(*item_passives(row.item, row.owner, row.all)), row.expected) << row.name;
}

TEST_F(Passives, MembersShareKind61AndTheCacheFollowsTheGeneration)
{
  // Makes the fighter the current player, so the mage is another member and sees only the shared
  // part of the ring.
  set_integer_value(0, fighter);
  item_section_for_change(game_data_store().items).items = {worn(ring, fighter), make(herb, 2, 2)};
  const shared_passive_map_t m = member_passives(mage);
  EXPECT_TRUE(passive_map_contains(*m, 61)) << "the ring's party-wide passive";
  EXPECT_EQ(passive_map_sum(*m, 19).begin()->second, 2u) << "herbs counted per unit";
  EXPECT_TRUE(passive_map_contains(*m, 1)) << "the common member passive";
  // Comparing shared pointers compares addresses, so this shows that the cached map itself is
  // handed out again.
  EXPECT_EQ(member_passives(mage), m);
  EXPECT_EQ(member_passives(fighter), current_player());

  const std::uint32_t generation = player_cache_generation();
  // A value other than -1, so the reset done by the invalidation can be seen.
  status_section_for_change().kind16_target_mask = 5;
  invalidate_player_cache();
  EXPECT_NE(player_cache_generation(), generation);
  // Holding m keeps the old map alive, so a rebuilt map cannot reuse its address and pass for the
  // cached one.
  EXPECT_NE(member_passives(mage), m) << "rebuilt after the invalidation";
  EXPECT_EQ(status_section_get().kind16_target_mask, -1);
  // The counter skips 0 when it wraps, going from 0xFFFFFFFF to 1.
  EXPECT_EQ(next_player_cache_generation(0xFFFFFFFFu), 1u);
  EXPECT_EQ(next_player_cache_generation(1u), 2u);

  int visits = 0;
  // The predicate never becomes true, so the walk runs to its end and visits shows the full number
  // of calls.
  EXPECT_FALSE(passive_map_any(*m, 19, [&](const auto&) { return ++visits > 5; }));
  EXPECT_EQ(visits, 2) << "once per unit of count";
}

TEST_F(Passives, UnitQueriesTakeConditionsAndAppendConditionsWithARecord)
{
  constexpr std::int32_t refreshable = 0x24000010;  // kind 5
  const tobiro::info::passiveinf_t* record = &passive_records_of(refreshable)[0];
  auto map = std::make_shared<passive_map_t>();
  // The record starts with count 2. One condition with a record makes 3, and one append condition
  // with a record makes 4.
  add_passive_source(refreshable, *map, 2);
  condition_list_t conditions;
  conditions.insert(5, {.passive = record});
  conditions.insert(5, {});
  conditions.insert(9, {});
  append_conditions_t appends{{{5, record}, {5, nullptr}}};
  const passive_unit_t unit{map, &conditions, &appends};

  EXPECT_EQ(passive_counts_with_conditions(*map, conditions, 5).at(record), 3u)
      << "a condition without a record adds nothing";
  EXPECT_EQ(gather_passives(unit, 5).at(record), 4u);
  // Presence needs no record: the bare condition of kind 9 is enough here, although it would add
  // nothing to a count.
  EXPECT_TRUE(has_passive_or_condition(passive_map_t{}, conditions, 9));
  EXPECT_FALSE(has_passive_or_condition(*map, conditions, 6));

  int visits = 0;
  EXPECT_FALSE(any_passive(unit, 5, [&](const auto&) { return ++visits > 10; }));
  EXPECT_EQ(visits, 4) << "twice for the count, once per condition and append condition with a record";
  // The lambda counts into this variable by reference, so it has to start again from zero.
  visits = 0;
  EXPECT_TRUE(any_passive(unit, 5, [&](const auto&) { return ++visits == 3; }));
  EXPECT_EQ(visits, 3) << "stops at the first true";

  double total = 0.0;
  // Null conditions and append conditions are accepted. The map holds nothing of kind 9, so the
  // total stays untouched, ready for the next sum of 3 x 0.5.
  any_passive({map, nullptr, nullptr}, 9, addend_sum_t{total});
  EXPECT_EQ(total, 0.0);
  passive_map_t stacked;
  add_passive_source(0x24000020, stacked, 3);  // kind 9, addend 0.5
  any_passive({std::make_shared<passive_map_t>(stacked)}, 9, addend_sum_t{total});
  EXPECT_EQ(total, 1.5);

  status_section_for_change().conditions.insert(9, {});
  EXPECT_EQ(current_player_unit().conditions->slots.size(), 1u) << "the player's own conditions";
}

// Had each unit worked on the running value, the second one would take half of 7 instead of half
// of 4. The result includes the base, which is why stat 0 comes back as 10.
TEST_F(Passives, StatBonusAddsEachEntryFromTheUnchangedBase)
{
  passive_map_t map;
  add_passive_source(900, map, 2);
  // 4 + (0.5 x 4 + 1) x 2 + (0 x 4 + 2) x 2; the entry on stat 7 is ignored.
  EXPECT_EQ(passive_stat_bonus(map, {10, 0, 4, 0}), (stat_block_t{10, 0, 14, 0}));
}

TEST_F(Passives, PairSkillsNeedTwoPlayersAndTheLevelWindow)
{
  constexpr std::int32_t skill = 0x22000001;
  pair_skill_map_t map;
  player_section_get() = {fighter};
  pair_skill_list(5, map);
  EXPECT_TRUE(map.empty()) << "one player";

  player_section_get() = {fighter, mage};
  pair_skill_list(5, map);
  ASSERT_EQ(map.size(), 1u) << "no target, a closed skill and a later window are left out";
  EXPECT_EQ(map.at(skill).count(77), 1u);
  // A fresh map, because pair_skill_list fills the one it is given and the level 5 entries would
  // blur the result.
  pair_skill_map_t later;
  pair_skill_list(10, later);
  EXPECT_EQ(later.count(skill + 1), 1u) << "the window's high bound is exclusive";
  EXPECT_EQ(later.count(skill), 0u);

  // The set stored under a skill lists the ids it is closed to: 77 is in it and refused, 76 is not
  // and allowed. A skill absent from the map is refused, and so is 0 as skill or as id.
  EXPECT_FALSE(pair_skill_allowed(skill, map, 77));
  EXPECT_TRUE(pair_skill_allowed(skill, map, 76));
  EXPECT_FALSE(pair_skill_allowed(skill + 1, map, 76));
  EXPECT_FALSE(pair_skill_allowed(skill, map, 0));
  EXPECT_FALSE(pair_skill_allowed(0, map, 76));
}

}  // namespace
