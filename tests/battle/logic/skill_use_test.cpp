/*
 * Examines the two records behind a skill use: skill_use_t, which says what is used and on whom,
 * and combatant_t, which holds a unit's values for the length of the use. The constructors cover a
 * unit's own skill, an inventory item and an item placed on the floor, and differ in which fields
 * they fill. The ownership cases count references to show what a use keeps alive and releases.
 */
#include "battle/logic/skill_use.h"
#include "battle/system/lower_objects.h"

#include <climits>

#include "battle/unit/unit_world.h"
#include "game_data/record_queries.h"
#include "game_data/store/item_record.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::UnitFixture;

using SkillUseTest = UnitFixture;

TEST_F(SkillUseTest, AUnitsOwnUseStartsWithNoItemAndTheDefaultAnnouncement)
{
  auto target = make_unit(battle_kit::race_enemy);
  const tobiro::info::skillinf_t* record = tobiro::data::find_skillinf(battle_kit::skill_a);
  skill_use_t use(record, 7, target, true);
  // INT_MIN marks a use without an inventory place, since 0 and up can be real indices.
  EXPECT_EQ(use.inventory_index, INT_MIN);
  EXPECT_EQ(use.item_id, 0);
  EXPECT_EQ(use.announcement, 0);
  EXPECT_EQ(use.value, 7);
  EXPECT_TRUE(use.player_choice);
  EXPECT_TRUE(use.normal_presentation);
  EXPECT_FALSE(use.started);
  EXPECT_EQ(use.aimed_target.lock(), target);
  EXPECT_EQ(use.follow_up, nullptr);
  EXPECT_EQ(use.applied_record(), record);

  skill_use_t from_inventory(3, record, 0);
  EXPECT_EQ(from_inventory.inventory_index, 3);
  EXPECT_EQ(from_inventory.item_id, battle_kit::skill_a) << "an item's skill record carries the item's id";
}

TEST_F(SkillUseTest, APlacedItemIsCopiedWholeOnlyWhenItIsIndividual)
{
  auto floor_object = std::make_shared<tobiro::battle::litem_t>();
  floor_object->item.id = battle_kit::item_herb;
  tobiro::data::item_t item;
  item.id = battle_kit::item_herb;
  item.record = tobiro::data::find_unitinf(battle_kit::item_herb);
  item.owner_or_count = 2;
  item.level_or_rot.level = 5;
  item.appends[0] = 11;
  item.appends[1] = 12;
  // Its reference count serves as the probe: 2 while a use lives, and back to 1 after the loop.
  const auto keep = std::make_shared<int>(0);
  // The owner or count and the level are copied in both rounds, but the appended values 11 and 12
  // only with the individual flag; without it they read 0.
  for (const std::uint32_t flags : {0u, tobiro::data::item_flag_individual}) {
    item.flags = flags;
    skill_use_t use(floor_object, item, nullptr, nullptr, keep);
    ASSERT_NE(use.item_copy, nullptr);
    EXPECT_EQ(use.item_id, battle_kit::item_herb);
    EXPECT_EQ(use.floor_item.lock(), floor_object);
    EXPECT_EQ(use.value, 0);
    EXPECT_EQ(use.item_copy->owner_or_count, 2);
    EXPECT_EQ(use.item_copy->level_or_rot.level, 5);
    const bool whole = flags != 0;
    EXPECT_EQ(use.item_copy->appends[0], whole ? 11 : 0) << flags;
    EXPECT_EQ(use.item_copy->appends[1], whole ? 12 : 0) << flags;
    EXPECT_EQ(keep.use_count(), 2) << "the use keeps the caller's object alive";
  }
  EXPECT_EQ(keep.use_count(), 1);
}

TEST_F(SkillUseTest, APendingCallbackIsDestroyedWithTheUseButNeverCalled)
{
  bool called = false;
  const auto token = std::make_shared<int>(0);
  {
    skill_use_t use(nullptr, 0, {}, false);
    // The callback captures the token by value, so the token's count shows when the callback
    // itself is destroyed.
    use.pending = [&called, token] { called = true; };
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_FALSE(called);
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(SkillUseTest, AParticipantKeepsTheMaximumHpOfTheStartOfTheUse)
{
  auto unit = make_unit(battle_kit::race_fighter);  // maximum HP 300
  unit->hp_value = 250.0;
  combatant_t participant(unit);
  EXPECT_EQ(participant.max_hp, 300.0);
  // Raises the unit's maximum from 300 to 400 after the participant was made, which separates the
  // recorded maximum from the current one.
  unit->add_passives(battle_kit::passive_hp_100);
  ASSERT_EQ(unit->max_hp(), 400.0);
  unit->hp_value = 400.0;
  EXPECT_EQ(participant.cap_by_hp(), 300.0) << "the maximum recorded at the start, not the current one";
  // Current HP is read from the unit at each call. Half a point comes out as 0 and already counts
  // as down.
  unit->hp_value = 0.5;
  EXPECT_EQ(participant.cap_by_hp(), 0.0);
  EXPECT_TRUE(participant.is_down());
}

TEST_F(SkillUseTest, AParticipantSnapshotsTheUnitAndStartsItsWorkingValuesAtZero)
{
  auto unit = make_unit(battle_kit::race_fighter, {0, 0}, nullptr, 0x300);
  unit->add_passives(battle_kit::passive_1_third);  // stat 2: +5 and 0.1 of the base
  combatant_t participant(unit);
  EXPECT_EQ(participant.unit_ptr, unit.get());
  EXPECT_EQ(participant.kind_flagged, 1);
  EXPECT_EQ(participant.kind_class, 2);
  EXPECT_EQ(participant.base_stats[2], 20.0);
  // The bonus share is taken from the base: 20 + 5 + 0.1 * 20 = 27. The tolerance is there because
  // 0.1 has no exact binary form.
  EXPECT_NEAR(participant.stats[2], 20.0 + 5.0 + 2.0, 1e-6) << "the base plus the unit's stat bonuses";
  EXPECT_FALSE(participant.marks_set());
  EXPECT_FALSE(participant.warp_blocked);
  EXPECT_EQ(participant.side, 0);
  EXPECT_EQ(participant.knockout_depth, 0);
  // One nonzero mark is enough for marks_set().
  participant.cover_skill = 5;
  EXPECT_TRUE(participant.marks_set());
}

// Bit 0x200 gives class 2 even beside 0x100, and the other high-byte bits tried give 1. Bits below
// or above that byte, as in 0x0001 and 0x10000, leave the class at 0.
TEST(KindClass, FollowsTheHighByteOfTheTypeWord)
{
  const std::pair<std::uint32_t, std::int32_t> cases[] = {{0x0001, 0}, {0x0100, 1}, {0x0200, 2},
                                                          {0x0300, 2}, {0x8000, 1}, {0x10000, 0}};
  for (const auto& [type_word, expected] : cases) EXPECT_EQ(kind_class_of(type_word), expected) << type_word;
}

}  // namespace
