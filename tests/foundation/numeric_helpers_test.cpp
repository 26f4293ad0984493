/*
 * Pins the results of small arithmetic and table helpers at their edges: ties, empty ranges, null
 * pointers and an index past the end. Most tests walk a table of inputs and expected results, so a
 * new edge case is one more row.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/numeric_helpers.h"

namespace {

// Ties go to the even neighbour: 0.5 gives 0, 2.5 gives 2 and 3.5 gives 4. For -0.4 the sign of
// zero is not checked, because -0.0f equals 0.0f.
TEST(NumericHelpers, RoundHalfEven)
{
  const std::pair<float, float> cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},  {3.5f, 4.0f},
                                           {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4f, 2.0f},  {2.6f, 3.0f},
                                           {-0.4f, 0.0f},  {7.0f, 7.0f},   {-3.7f, -4.0f}};
  for (const auto& [x, expected] : cases) EXPECT_EQ(round_half_even(x), expected) << x;
}

TEST(NumericHelpers, RemapLinear)
{
  struct remap_case {
    float x, a, b, c, d, expected;
  };
  // 5 lies halfway along 0..10 and lands on 150; 20 lies outside and is extrapolated to 300, not
  // clamped. An empty source range (3..3) yields the target's end, 20, instead of dividing by
  // zero.
  const remap_case cases[] = {
      {5, 0, 10, 100, 200, 150},
      {20, 0, 10, 100, 200, 300},
      {1, 3, 3, 10, 20, 20},
      {42, 0, 10, 7, 7, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(remap_linear(c.x, c.a, c.b, c.c, c.d), c.expected);
}

TEST(NumericHelpers, SmallHelpers)
{
  struct v2 {
    float x, y;
  };
  const v2 r = vector2_subtract(v2{5, 3}, v2{1, 4});
  EXPECT_EQ(r.x, 4);
  EXPECT_EQ(r.y, -1);

  EXPECT_EQ(min_or_fixed(4, 100), 4);
  // With a negative first argument the larger of its magnitude and the second wins: 4 against 2,
  // then 9 against 4.
  EXPECT_EQ(min_or_fixed(-4, 2), 4);
  EXPECT_EQ(min_or_fixed(-4, 9), 9);

  const std::pair<std::uint8_t, std::uint8_t> cells[] = {{0x5C, 0x5B}, {0xA1, 0xA0}, {0xA2, 0xA2},
                                                         {0xA3, 0xA2}, {0xA5, 0xA4}, {0x10, 0x10}};
  for (const auto& [code, stored] : cells) {
    std::uint8_t cell = 0;
    map_cell_assign(cell, code);
    EXPECT_EQ(cell, stored) << int{code};
  }
}

TEST(NumericHelpers, AssignCountedCountsOnlyChanges)
{
  counted_value_t r{1, 2.0f};
  // The counter is shared by all callers, so the test compares differences, not totals.
  const std::uint32_t before = assign_counted_changes();
  assign_counted(r, 1, 2.0f);
  EXPECT_EQ(assign_counted_changes(), before);
  assign_counted(r, 1, 3.0f);
  assign_counted(r, 5, 3.0f);
  EXPECT_EQ(assign_counted_changes(), before + 2);
  EXPECT_EQ(r.word, 5u);
  EXPECT_EQ(r.value, 3.0f);
}

TEST(NumericHelpers, EntryAndTableTests)
{
  const int item = 0;
  const std::uint8_t blocked = 1, open = 0;
  struct entry_case {
    const void* item;
    const std::uint8_t* status;
    std::uint8_t flags;
    bool allowed;
  };
  // A null item is allowed whatever the flags. Otherwise 0x10 refuses even together with 0x08,
  // 0x08 alone passes a blocked entry, and without flags the status decides, a null status
  // counting as open.
  const entry_case cases[] = {
      {nullptr, &blocked, 0x10, true}, {&item, &blocked, 0x08, true}, {&item, &open, 0x10, false},
      {&item, &open, 0x18, false},     {&item, &blocked, 0, false},   {&item, &open, 0, true},
      {&item, nullptr, 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(entry_flags_allow(c.item, c.status, c.flags), c.allowed);

  std::int8_t first[128] = {};
  std::uint8_t second[128] = {};
  first[3] = -1;
  first[4] = -1;
  second[4] = 0x80;
  EXPECT_TRUE(byte_tables_test(3, first, second));
  EXPECT_FALSE(byte_tables_test(4, first, second));
  EXPECT_FALSE(byte_tables_test(5, first, second));
  // 128 is one past both tables and has to be refused before either is read.
  EXPECT_FALSE(byte_tables_test(128, first, second));
}

}  // namespace
