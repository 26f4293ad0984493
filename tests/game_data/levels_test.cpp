/*
 * Checks how experience and level are derived from each other on a five-row table, and how level,
 * best level and experience are kept in step when one changes. The table, state and result are
 * handed to each call, so the tests share only the constant rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_data/levels.h"

using namespace tobiro::data;
using tobiro::info::level_result_t;
using tobiro::info::levelinf_t;

namespace {
// Levels 0..4: 0, 0, 100, 300, unreachable.
const std::vector<levelinf_t> kLevels = {{0, 0, 0}, {0, 0, 0}, {0, 0, 100}, {0, 0, 300}, {0, 0, 2147483647}};
}  // namespace

TEST(Levels, ExperienceForLevel)
{
  const std::pair<std::int32_t, std::int32_t> cases[] = {
      {-3, 0}, {0, 0}, {1, 0}, {2, 100}, {3, 300}, {4, 2147483647}, {5, 2147483647}, {INT32_MAX, 2147483647}};
  for (const auto& [level, exp] : cases) EXPECT_EQ(exp_for_level(kLevels, level), exp) << level;
  EXPECT_EQ(exp_for_level({}, 0), 0);
  EXPECT_EQ(exp_for_level({}, 1), 2147483647);
}

TEST(Levels, SetExperienceDerivesTheCappedLevel)
{
  struct Case {
    std::int32_t exp, cap, level, experience;
  };
  // 250 lies between 100 and 300, so it gives level 2 unchanged. With cap 2, 5000 is cut to 299,
  // one below the start of level 3.
  const Case cases[] = {
      {250, 99, 2, 250}, {5000, 99, 3, 5000},  // level 3 runs up to 2147483646
      {-5, 99, 1, 0},    {5000, 2, 2, 299},    // capped at 2, clamped into its range
      {0, 99, 1, 0},
  };
  for (const auto& c : cases) {
    level_state s;
    level_result_t r;
    set_experience(kLevels, s, r, c.exp, c.cap);
    EXPECT_EQ(s.level, c.level) << c.exp;
    EXPECT_EQ(s.experience, c.experience) << c.exp;
  }
}

TEST(Levels, EmptyTableGivesLevelOneAndUnreachableExperience)
{
  level_state s;
  level_result_t r;
  set_experience({}, s, r, 500, 99);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.experience, 500);
  // In an empty table even level 1 needs 2147483647, so the clamp lifts 500 to that.
  clamp_experience({}, s, false);
  EXPECT_EQ(s.experience, 2147483647);
}

TEST(Levels, LevelChangeResults)
{
  struct Case {
    level_state before;
    std::int32_t requested, cap;
    level_state after;
    level_result_t result;
  };
  // Kind is 1 for a rise that stays within the best level, 2 for a new best, -1 for a fall and 0
  // for no change. Going from level 2 to 3 raises 150 to 300; going from 3 to 2 cuts 300 to 299.
  const Case cases[] = {
      {{4, 6, 300}, 5, 99, {5, 6, 2147483647}, {1, 6, 6}},  // beyond the table: unreachable
      {{4, 6, 300}, 7, 99, {7, 7, 2147483647}, {2, 6, 7}}, {{2, 6, 150}, 3, 99, {3, 6, 300}, {1, 6, 6}},
      {{4, 6, 300}, 0, 99, {1, 6, 0}, {-1, 6, 6}},         {{4, 6, 300}, 4, 99, {4, 6, 300}, {0, 0, 0}},
      {{1, 1, 0}, 5, 3, {3, 3, 300}, {2, 1, 3}},           {{3, 3, 300}, 2, 99, {2, 3, 299}, {-1, 3, 3}},
      {{3, 3, 300}, 8, 0, {1, 3, 99}, {-1, 3, 3}},  // a cap below 1 still keeps level 1
  };
  for (const auto& c : cases) {
    level_state s = c.before;
    // The nines show that the result is overwritten even when the level stays, where all three
    // fields must become 0.
    level_result_t r{9, 9, 9};
    apply_level_change(kLevels, s, r, c.requested, c.cap, false);
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(s.level, c.after.level);
    EXPECT_EQ(s.best_level, c.after.best_level);
    EXPECT_EQ(s.experience, c.after.experience);
    EXPECT_EQ(r.kind, c.result.kind);
    EXPECT_EQ(r.old_value, c.result.old_value);
    EXPECT_EQ(r.new_value, c.result.new_value);
  }
}

TEST(Levels, ResetClampsEvenWhenTheLevelStays)
{
  level_state s{3, 3, 250};
  level_result_t r;
  apply_level_change(kLevels, s, r, 3, 99, true);
  EXPECT_EQ(s.experience, 300);  // reset to 0, then raised to level 3's least
  EXPECT_EQ(r.kind, 0);
}

TEST(Levels, CapOfKindTwoIsFixed) { EXPECT_EQ(level_cap(2), 32767); }
