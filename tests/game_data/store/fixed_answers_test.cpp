/*
 * Checks a cached difficulty lookup, the step to the next lower double and the text conversions
 * against answers known in advance. The cache test counts lookups in a global, which it zeroes
 * before use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "game_data/next_double.h"
#include "game_data/record_queries.h"
#include "game_data/store/current_difficulty.h"
#include "game_data/text_conversions.h"

namespace {

using namespace tobiro::data;

int g_lookups = 0;
const tobiro::info::difficultyinf_t& counted_lookup(std::int32_t)
{
  ++g_lookups;
  return default_difficultyinf();
}

TEST(FixedAnswers, DifficultyIsLookedUpOnlyWhenTheValueChanges)
{
  difficulty_cache_t cache;
  g_lookups = 0;
  cache.get(2147483647, counted_lookup);
  EXPECT_EQ(g_lookups, 0) << "the starting value answers the built-in record";
  cache.get(1, counted_lookup);
  cache.get(1, counted_lookup);
  EXPECT_EQ(g_lookups, 1);
  cache.get(2, counted_lookup);
  EXPECT_EQ(g_lookups, 2);
  // The next get asks for 2 again, so a third lookup can come from the reset alone and not from a
  // changed value.
  cache.reset();
  cache.get(2, counted_lookup);
  EXPECT_EQ(g_lookups, 3) << "forgotten by the reset";
}

TEST(FixedAnswers, NextDoubleDown)
{
  constexpr double inf = std::numeric_limits<double>::infinity();
  // Doubles lie half as far apart just below 1.0 as just above it, hence 2^-53 for 1.0 but 2^-52
  // for -1.0, whose step leads away from zero.
  const struct {
    double x, expected;
  } rows[] = {
      {1.0, 1.0 - std::ldexp(1.0, -53)},
      {0.0, -std::numeric_limits<double>::denorm_min()},
      {-0.0, -std::numeric_limits<double>::denorm_min()},
      {inf, std::numeric_limits<double>::max()},
      {-inf, -inf},
      {-1.0, -1.0 - std::ldexp(1.0, -52)},
  };
  for (const auto& row : rows) EXPECT_EQ(next_double_down(row.x), row.expected) << row.x;
  // NaN equals nothing, itself included, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(next_double_down(std::nan(""))));
}

TEST(FixedAnswers, TextConversions)
{
  EXPECT_EQ(shared_wstring_utf8(tobiro::wstring_t()), "");
  EXPECT_EQ(shared_wstring_utf8(tobiro::wstring_t(u"K\u00e9n")), "K\xc3\xa9n");
  EXPECT_EQ(to_wstring_acp(nullptr, 0), u"");
  // The count decides where the text ends, not the terminator: 2 of "abc" gives "ab".
  EXPECT_EQ(to_wstring_acp("abc", 2), u"ab");
  EXPECT_THROW(to_wstring_acp("abc", -1), std::length_error);
}

}  // namespace
