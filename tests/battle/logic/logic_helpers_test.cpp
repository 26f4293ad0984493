/*
 * Checks small pure helpers against tables of inputs and results: facings, rectangles, counts,
 * streaks, skill fields and polar vectors. Nothing here needs a board or a battle. The cases sit
 * mostly at edges, such as a zero vector, touching corners, the limits of int and a change of
 * sign.
 */
#include <gtest/gtest.h>

#include "battle/logic/grid_queries.h"
#include "battle/logic/skill_fields.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro::battle::logic;

// Facings count eighths clockwise from north, with y growing downwards, and a zero vector has
// none. Each covers 45 degrees: (2, 1) lies 26.6 degrees below east, past the 22.5 limit, so it is
// 3, while (3, 1) at 18.4 stays 2.
TEST(LogicHelpersTest, FacingsOfVectors)
{
  struct facing_case {
    float x, y;
    int facing;
  };
  for (const facing_case c : {facing_case{0, 0, -1},
                              {1, -1, 1},
                              {-1, -1, 7},
                              {-3, 0, 6},
                              {0, -2, 0},
                              {5, 0, 2},
                              {0, 1, 4},
                              {2, 1, 3},
                              {3, 1, 2},
                              {-1, 2, 5}})
    EXPECT_EQ(dir_from_vector(c.x, c.y), c.facing) << c.x << "," << c.y;
}

TEST(LogicHelpersTest, RectanglesOverlapOrTouch)
{
  // Right and bottom edges are exclusive, so the square from (4, 4) shares only a corner with this
  // one: adjacent, but no overlap.
  const tobiro::h_rect_t<int> a{3, 3, 4, 4};
  EXPECT_TRUE(rects_adjacent(a, {4, 4, 5, 5}));
  EXPECT_FALSE(rects_adjacent(a, {5, 4, 6, 5}));
  EXPECT_TRUE(rects_adjacent(a, a));
  EXPECT_FALSE(rects_overlap(a, {4, 4, 5, 5}));
  EXPECT_TRUE(rects_overlap({0, 0, 3, 3}, {2, 2, 4, 4}));
  EXPECT_EQ(grown_rect(a, -2).left, 3) << "a negative margin is none";
  const tobiro::h_rect_t<int> edge{INT_MIN, 0, INT_MAX, 1};
  EXPECT_EQ(grown_rect(edge, 1).left, INT_MIN) << "growing stays within 32 bits";
  EXPECT_EQ(grown_rect(edge, 1).right, INT_MAX);
}

TEST(LogicHelpersTest, CountsStreaksAndSkillFields)
{
  // A negative count gives its magnitude, raised to the minimum if smaller; a positive count
  // ignores the minimum, so 2 stays 2 against 9.
  EXPECT_EQ(signed_count_or_minimum(-3, 1), 3);
  EXPECT_EQ(signed_count_or_minimum(-3, 5), 5);
  EXPECT_EQ(signed_count_or_minimum(2, 9), 2);
  EXPECT_EQ(signed_count_or_minimum(-128, 1), 128);

  struct streak_case {
    std::int32_t counter, amount, result;
  };
  // An amount of the same sign extends the streak, 4 + 2 = 6; the opposite sign starts it afresh,
  // so 4 and -1 give -1, not 3.
  for (const streak_case c : {streak_case{4, -1, -1}, {4, 2, 6}, {0, -7, -7}, {0, 3, 3}, {-2, -2, -4}, {-2, 5, 5}}) {
    std::int32_t counter = c.counter;
    streak_add(counter, c.amount);
    EXPECT_EQ(counter, c.result) << c.counter << " + " << c.amount;
  }

  tobiro::info::skillinf_t skill{};
  for (const auto& [stored, read] : {std::pair{0x220000F7, 0x220000F0},
                                     {0x220000F6, 0x220000F0},
                                     {0x220000FD, 0x220000F0},
                                     {0x220000F1, 0x220000F1},
                                     {0, 0}}) {
    skill.reserved16 = stored;
    EXPECT_EQ(area_id_of(skill), read) << std::hex << stored;
    EXPECT_EQ(has_area_id(skill), stored != 0);
  }
  skill.flags84 = 0xB0;
  EXPECT_EQ(skill_side_type(skill), 3);
  EXPECT_TRUE(skill_extra_area_flag(skill));
  skill.flags84 = 0x10;
  skill.flags80 = 0x40;
  EXPECT_EQ(skill_side_type(skill), 1);
  EXPECT_TRUE(skill_extra_area_flag(skill));
  skill.flags80 = 0;
  EXPECT_FALSE(skill_extra_area_flag(skill));

  // The first bool drives bit 0x02 and the second 0x04, while 0x01 is set by either call and the
  // high half is kept: 0xF6 becomes 0xF5, then 0xF3.
  std::uint8_t flags = 0xF0 | 0x06;
  set_flag_bits(flags, false, true);
  EXPECT_EQ(flags, 0xF5);
  set_flag_bits(flags, true, false);
  EXPECT_EQ(flags, 0xF3);

  const polar_t p = vector_to_polar(0.0f, 2.0f);
  EXPECT_FLOAT_EQ(p.length, 2.0f);
  EXPECT_FLOAT_EQ(p.angle, 1.5707964f);
  EXPECT_FLOAT_EQ(vector_length(3.0f, -4.0f), 5.0f);
}

}  // namespace
