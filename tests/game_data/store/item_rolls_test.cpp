/*
 * Rolls appends, attributes, curses, levels and identification for items and checks the results
 * against the rules and against exact numbers. SetUp gives the four streams fixed states, and the
 * rolls advance them, so the order of rolls inside a test is part of its expected result. Choosing
 * and shuffling append slots draws from a separate state, kept in the store as integer value 23.
 * Identification also depends on whether a battle is running, since it records the kinds met
 * there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game_data/store/fake_running_battle.h"
#include "game_data/record_queries.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/item_rolls.h"
#include "game_data/store/item_selection.h"
#include "game_data/store/value_tables.h"
#include "item_world.h"

namespace {

using namespace tobiro::data;
using namespace fixture;

class ItemRolls : public testing::Test {
 protected:
  void SetUp() override
  {
    install_item_world();
    reset_store();
    // GoldenRoll's exact numbers depend on these states; changing one means working out its
    // expectations again.
    streams_.append_stream.set(0x0123456789ABCDEFull);
    streams_.attribute_stream.set(0x1111222233334444ull);
    streams_.curse_stream.set(0x5555666677778888ull);
    streams_.appraisal_stream.state = 0x9ABCDEF0u;
  }
  static item_t with(std::int32_t id, std::int32_t a0, std::int32_t a1)
  {
    item_t item = make(id);
    item.appends[0] = a0;
    item.appends[1] = a1;
    return item;
  }
  // The pointer is dereferenced without a check, so the id has to be one of the world's floors,
  // 1000 or 1001.
  static const tobiro::info::floorinf_t& floor(std::int32_t id) { return *find_floorinf(id); }
  // The flags are compared as well, so a changed curse or attribute bit counts as a difference.
  static bool same(const item_t& a, const item_t& b) { return a.equals(b) && a.flags == b.flags; }
  item_roll_streams_t streams_;
};

TEST_F(ItemRolls, AddAppend)
{
  const struct row_t {
    const char* what;
    item_t item;
    // Code 41 is the curse and 19 the extra attribute: both set a flag and leave the slots alone.
    // The other nonzero codes here go into a slot, of which the sword has one, the wide armour two
    // and the ring none.
    std::int32_t code;
    bool result;
    std::int32_t appends[2];
    std::uint32_t flags_added;
  } rows[] = {
      {"no code", make(sword), 0, false, {0, 0}, 0},
      {"a curse on a stack", make(potion), 41, false, {0, 0}, 0},
      {"a curse on an always-cursed kind", make(cursed_sword), 41, false, {0, 0}, 0},
      {"a curse", make(sword), 41, true, {0, 0}, item_flag_cursed},
      {"the attribute", make(sword), 19, true, {0, 0}, item_flag_extra_attribute},
      {"nothing on an accessory", make(ring), 3, false, {0, 0}, 0},
      {"one slot holding the code", with(sword, 5, 0), 5, false, {5, 0}, 0},
      {"one slot replaced", with(sword, 5, 0), 7, true, {7, 0}, 0},
      {"a second 1 into an empty slot", with(wide_armour, 1, 0), 1, true, {1, 1}, 0},
      {"no third 1", with(wide_armour, 1, 1), 1, false, {1, 1}, 0},
      {"a full pair of the same code", with(wide_armour, 4, 4), 4, false, {4, 4}, 0},
  };
  for (const row_t& row : rows) {
    // add_append changes its argument, so it works on a copy, and the row keeps the original flags
    // for the last comparison.
    item_t item = row.item;
    EXPECT_EQ(add_append(item, row.code), row.result) << row.what;
    EXPECT_EQ(item.appends[0], row.appends[0]) << row.what;
    EXPECT_EQ(item.appends[1], row.appends[1]) << row.what;
    // Rows with no added flags prove that neither a refusal nor a slot change touches the flag
    // word.
    EXPECT_EQ(item.flags, row.item.flags | row.flags_added) << row.what;
  }
}

TEST_F(ItemRolls, PlacementShufflesWithTheStreamKeptInIntegerValue23)
{
  set_integer_value(23, 1);
  item_t item = with(wide_armour, 3, 0);
  ASSERT_TRUE(add_append(item, 5));
  // From state 1 one step gives 0x42021, whose 31-bit draw is even: the
  // slots swap.
  EXPECT_EQ(item.appends[0], 5);
  EXPECT_EQ(item.appends[1], 3);
  // The step from 1 works out as 1 ^ (1 << 13) = 0x2001, then 0x2001 ^ (0x2001 << 5) = 0x42021.
  // The state is odd, but without its lowest bit the draw is 0x21010, which is even.
  EXPECT_EQ(get_integer_value(23), 0x42021);

  set_integer_value(23, 1);
  item_t full = with(wide_armour, 4, 6);
  ASSERT_TRUE(add_append(full, 9));
  EXPECT_EQ(get_integer_value(23), 0x42021) << "the choice's state, not the shuffle's";
  // Code 9 replaced the 4. Its position is left open, because the pair may be shuffled after the
  // replacement.
  EXPECT_TRUE(full.has_append(9) && full.has_append(6) && !full.has_append(4)) << "the first slot was chosen";

  item_t tried = with(wide_armour, 3, 0);
  const item_t before = tried;
  set_integer_value(23, 0);
  // Measured after value 23 is set to 0, so the comparison below sees only what the two trial
  // calls leave behind.
  const std::size_t length = integer_section_get().size();
  EXPECT_TRUE(can_add_append(tried, 5));
  EXPECT_FALSE(can_add_append(tried, 0));
  EXPECT_TRUE(same(tried, before));
  EXPECT_EQ(integer_section_get().size(), length) << "integer value 23 put back";
}

TEST_F(ItemRolls, FloorRolls)
{
  // The drop table gives the attribute and the curse a chance of 100, so these checks hold
  // whatever state the streams are in.
  item_t fresh = with(set_sword, 0, 0);
  roll_attributes(fresh, floor(1000), streams_, 0, 0, 0);
  EXPECT_TRUE(fresh.flags & item_flag_extra_attribute);
  EXPECT_TRUE(fresh.cursed());
  // The floor's weapon levels run from 12 to 16 and its own level is 10, which leaves 2 to 6.
  EXPECT_GE(fresh.level_or_rot.level, 12 - 10);
  EXPECT_LE(fresh.level_or_rot.level, 16 - 10);

  item_t half = with(set_sword, 3, 0);
  roll_attributes(half, floor(1000), streams_, 0, 0, 0);
  EXPECT_FALSE(half.flags & item_flag_extra_attribute) << "one filled slot of two";
  EXPECT_FALSE(half.cursed());

  // Floor 1001 differs from 1000 in its id and serial alone, so the missing curse is due to the
  // serial.
  item_t curse_free = with(set_sword, 0, 0);
  roll_attributes(curse_free, floor(1001), streams_, 0, 0, 0);
  EXPECT_TRUE(curse_free.flags & item_flag_extra_attribute);
  EXPECT_FALSE(curse_free.cursed()) << "the curse-free serial";

  item_selection().temporary = std::make_unique<item_t>(with(set_sword, 3, 5));
  // No roll on this floor reaches 40, so the value tells an untouched item from a rolled one.
  selected_item()->level_or_rot.level = 40;
  EXPECT_FALSE(roll_selected_equipment(999)) << "no such floor";
  EXPECT_EQ(selected_item()->level_or_rot.level, 40);
  EXPECT_TRUE(roll_selected_equipment(1000));
  EXPECT_LE(selected_item()->level_or_rot.level, 6) << "rolled again from a clean item";
  item_selection().clear();
  EXPECT_FALSE(roll_selected_equipment(1000)) << "nothing selected";

  // Codes 1 and 3 come at a chance of 50 each, so one blade could have an append by luck; four in
  // a row make the guarantee show.
  for (int n = 0; n < 4; ++n) {
    item_t blade = make(plain_blade);
    roll_attributes(blade, floor(1000), streams_, 0, 0, 0);
    EXPECT_TRUE(blade.appends[0] == 1 || blade.appends[0] == 3) << "a guaranteed append";
  }
}

TEST_F(ItemRolls, GoldenRoll)
{
  set_integer_value(23, 7);
  item_t blade = with(set_sword, 0, 0);
  item_t armour_item = with(wide_armour, 0, 0);
  roll_attributes(blade, floor(1000), streams_, 0, 0, 0);
  // The armour is rolled second from streams the blade has already advanced; swapping the two
  // calls would change the numbers below.
  roll_attributes(armour_item, floor(1000), streams_, 0, 0, 0);
  EXPECT_EQ(blade.appends[0], 3);
  EXPECT_EQ(blade.appends[1], 0);
  EXPECT_EQ(blade.level_or_rot.level, 3);
  EXPECT_EQ(blade.flags, item_flag_individual | item_flag_identified | item_flag_cursed | item_flag_extra_attribute);
  EXPECT_EQ(armour_item.appends[0], 0);
  EXPECT_EQ(armour_item.level_or_rot.level, 2);
  EXPECT_EQ(armour_item.flags, blade.flags);
  // This is a single step from 7: 7 ^ (7 << 13) = 0xE007, and 0xE007 ^ (0xE007 << 5) = 0x1CE0E7 =
  // 1892583. The blade's append was placed, while the armour received none.
  EXPECT_EQ(get_integer_value(23), 1892583);
  EXPECT_EQ(streams_.append_stream.value(), 0x606f949a3cebd0b7ull) << "one step per rolled item";

  // Successive states of the fixed seed 0x0139408DCBBF7A44 (other tests may
  // have drawn from the process-wide set already).
  const item_roll_streams_t fallback = roll_streams_from(fallback_roll_seed);
  EXPECT_EQ(fallback.append_stream.value(), 0x79690975fbde15b0ull);
  EXPECT_EQ(fallback.attribute_stream.value(), 0x2a337357ae2cc59bull);
  EXPECT_EQ(fallback.curse_stream.value(), 0x2fef107a27529ad0ull);
  EXPECT_EQ(fallback.appraisal_stream.state, 0x432a8be5u);
}

TEST_F(ItemRolls, KindsAreIdentifiedOncePerRun)
{
  item_t outside = make(sword, 1);
  // The result tells whether the kind was already on record. Outside a battle nothing is recorded
  // and the answer is false.
  EXPECT_FALSE(roll_identified(outside, streams_, 0, 0));
  EXPECT_TRUE(outside.is_identified()) << "outside a battle";
  EXPECT_TRUE(dungeon_section_get().appraisal.get().empty());

  fake_running_battle_t battle;
  // The battle borrows the fixture's streams, which outlive this local object.
  battle.streams = &streams_;
  const std::uint32_t run = appraisal_streak().run;
  item_t first = make(sword, 0);
  EXPECT_FALSE(roll_identified(first, streams_, 0, 0)) << "a new kind";
  EXPECT_FALSE(first.is_identified()) << "the default chance is 0";
  // The record holds 1 for a kind met but not identified, 2 for one identified on meeting it, as
  // the herb below, and -2 once identify_item_kind has settled it.
  EXPECT_EQ(dungeon_section_get().appraisal.get().at(sword).value(), 1);
  EXPECT_EQ(appraisal_streak().run, run + 1) << "the streak rule's answer counts";
  item_t again = make(sword, 0);
  EXPECT_TRUE(roll_identified(again, streams_, 0, 0));
  EXPECT_FALSE(again.is_identified());

  EXPECT_TRUE(identify_item_kind(sword));
  EXPECT_FALSE(identify_item_kind(sword)) << "already identified for good";
  EXPECT_EQ(dungeon_section_get().appraisal.get().at(sword).value(), -2);
  item_t later = make(sword, 0);
  EXPECT_TRUE(roll_identified(later, streams_, 0, 0));
  EXPECT_TRUE(later.is_identified());

  item_t herbs = make(herb, 0, 3);
  EXPECT_FALSE(randomize_new(herbs, nullptr, streams_, 0));
  EXPECT_TRUE(herbs.is_identified()) << "an always-identified kind";
  EXPECT_EQ(dungeon_section_get().appraisal.get().at(herb).value(), 2);
  item_t cursed = make(armour, 0);
  // The third argument steers the curse: 1 puts it on, -1 lifts it, and 0 in the calls above asks
  // for neither.
  roll_identified(cursed, streams_, 1, 2);
  EXPECT_TRUE(cursed.cursed() && cursed.is_identified()) << "appraisal 2 identifies even a cursed item";
  item_t lifted = make(armour, 0);
  lifted.flags |= item_flag_cursed;
  roll_identified(lifted, streams_, -1, 0);
  EXPECT_FALSE(lifted.cursed());
}

}  // namespace
