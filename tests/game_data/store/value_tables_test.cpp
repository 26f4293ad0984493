/*
 * Checks the integer, real and string tables of the store, whose setters grow a table on demand
 * and trim empty entries from its end. Calling bytes() on a section packs it, and bytes_current()
 * then tells whether anything has changed since. Tests use that pair to show that a set without
 * effect leaves the section unmarked. Integer entries also drive the player cache and the stored
 * random seed, which have tests of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace tobiro::data;
using ints = std::vector<std::int32_t>;

class ValueTables : public testing::Test {
 protected:
  void SetUp() override
  {
    reset_store();
    // The integer tests compare whole tables, so they start from an empty one whatever the reset
    // leaves there.
    integer_section_get().clear();
  }
  static bool ivalue_changed() { return !game_data_store().ivalue.bytes_current(); }
  static void mark_saved() { game_data_store().ivalue.bytes(); }
};

TEST_F(ValueTables, IntegerSetterGrowsAndTrims)
{
  struct row_t {
    ints before;
    std::uint32_t index;
    std::int32_t value;
    ints after;
  };
  // Clearing the last entry also drops the zeros before it, so the 7 at index 5 goes together with
  // indexes 3 and 4. Clearing one in the middle keeps the length, and writing 0 past the end does
  // not grow the table.
  const row_t rows[] = {
      {{}, 5, 7, {0, 0, 0, 0, 0, 7}},
      {{0, 0, 3, 0, 0, 7}, 5, 0, {0, 0, 3}},
      {{0, 0, 3, 0, 7}, 2, 0, {0, 0, 0, 0, 7}},
      {{0, 0, 3}, 2, 0, {}},
      {{4}, 9, 0, {4}},
      {{4}, 0, -1, {-1}},
  };
  for (const row_t& r : rows) {
    integer_section_get() = r.before;
    set_integer_value(r.index, r.value);
    EXPECT_EQ(integer_section_get(), r.after) << r.index << " := " << r.value;
  }
  integer_section_get() = ints{};
  // Room left over from the rows above would hide the growth step. From nothing, index 5 needs 6
  // entries, and room for 15 is made.
  integer_section_get().shrink_to_fit();
  set_integer_value(5, 7);
  EXPECT_EQ(integer_section_get().capacity(), 15u);
}

TEST_F(ValueTables, AnUnchangedSetMarksNothing)
{
  set_integer_value(3, 8);
  mark_saved();
  set_integer_value(3, 8);
  // Index 40 lies past the end and already reads as 0, so this is no change either.
  set_integer_value(40, 0);
  EXPECT_FALSE(ivalue_changed());
  set_integer_value(3, 9);
  EXPECT_TRUE(ivalue_changed());

  set_real_value(1, 2.5);
  game_data_store().fvalue.bytes();
  set_real_value(1, 2.5);
  set_real_value(7, -0.0);
  EXPECT_TRUE(game_data_store().fvalue.bytes_current()) << "-0.0 counts as 0.0";
  // Clears the only entry that is not zero, so the whole table is trimmed away.
  set_real_value(1, -0.0);
  EXPECT_TRUE(real_section_get().empty());
}

TEST_F(ValueTables, PlayerEntriesInvalidateThePlayerCache)
{
  const std::pair<std::uint32_t, bool> rows[] = {{0, true}, {15, true}, {16, true}, {14, false}, {4, false}};
  for (const auto& [index, invalidates] : rows) {
    const std::uint64_t before = player_cache_generation();
    // The table starts empty, so 21 is a real change at each index; only the index decides whether
    // the generation moves.
    set_integer_value(index, 21);
    EXPECT_EQ(player_cache_generation() != before, invalidates) << index;
    const std::uint64_t again = player_cache_generation();
    set_integer_value(index, 21);
    EXPECT_EQ(player_cache_generation(), again) << "same value, index " << index;
  }
}

TEST_F(ValueTables, StoredSeedDefaultsAndIsRemembered)
{
  EXPECT_EQ(stored_seed64(), (std::uint64_t{123456789} << 32) | 362436069u);
  // The seed was already read above, so the new integer has no effect until the reset.
  set_integer_value(10, 1);
  EXPECT_EQ(stored_seed64(), (std::uint64_t{123456789} << 32) | 362436069u) << "remembered until a reset";
  reset_store();
  set_integer_value(10, 1);
  set_integer_value(11, -1);
  // Entry 10 is the high half and entry 11 the low half. The -1 fills only the low 32 bits; its
  // sign must not spread into the high half.
  EXPECT_EQ(stored_seed64(), 0x1FFFFFFFFull);
}

TEST_F(ValueTables, StringSetterClearsWithEmptyText)
{
  set_string_entry(0, "one");
  set_string_entry(1, "two");
  game_data_store().svalue.bytes();
  // Empty text past the end does not grow the table.
  set_string_entry(3, "");
  EXPECT_EQ(string_section_get().size(), 2u);
  set_string_entry(1, "two");
  EXPECT_TRUE(game_data_store().svalue.bytes_current());
  set_string_entry(1, "");
  ASSERT_EQ(string_section_get().size(), 1u);
  EXPECT_EQ(string_slot(0).view(), u8"one");
  EXPECT_TRUE(string_slot(99).empty());
  // Grows the table to five entries; clearing the last one drops the empty entries 1 to 4 with it
  // and leaves only entry 0.
  set_string_entry(4, "x");
  set_string_entry(4, "");
  EXPECT_EQ(string_section_get().size(), 1u) << "empty entries at the end go with the last";
}

}  // namespace

namespace {

TEST_F(ValueTables, IdsBeyondTheLimitAreRefused)
{
  // A negative id from a script arrives as a number near 4 billion.
  mark_saved();
  // 0xFFFFFFFE is -2 seen as unsigned, and the limit itself is the first refused id. Growing to
  // such an index would ask for billions of entries.
  for (const std::uint32_t id : {0xFFFFFFFEu, value_table_index_limit}) {
    set_integer_value(id, 5);
    set_real_value(id, 2.5);
    set_string_entry(id, "text");
    EXPECT_TRUE(integer_section_get().empty()) << id;
    EXPECT_TRUE(real_section_get().empty()) << id;
    EXPECT_TRUE(string_section_get().empty()) << id;
    EXPECT_FALSE(ivalue_changed()) << id;
    EXPECT_EQ(get_integer_value(id), 0);
  }
  set_integer_value(value_table_index_limit - 1, 5);
  EXPECT_EQ(get_integer_value(value_table_index_limit - 1), 5);
}

}  // namespace
