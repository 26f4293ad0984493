/*
 * Checks the two xorshift generators and the integer and float ranges built on them against known
 * outputs. Tests that set the global generator hold a guard that puts the old state back. Many
 * expectations come from stepping a copy of the state beside the tested call, which also shows how
 * many steps the call took. That count matters, since one extra step would shift all later
 * numbers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "foundation/outcome_random.h"
#include "foundation/random.h"

namespace {

// Restores the global generator after a test that sets it.
struct global_state_guard {
  // Saved when the guard is constructed, so the guard has to be declared before the test sets the
  // state.
  xorshift128_state_t saved = xorshift128_global();
  ~global_state_guard() { xorshift128_global() = saved; }
};

TEST(RandomNumbers, Xorshift128Step)
{
  global_state_guard guard;
  xorshift128_global() = {1, 2, 3, 4};
  // By hand: t = 1 ^ (1 << 11) = 2049, then 4 ^ (4 >> 19) ^ t ^ (t >> 8) = 4 ^ 2049 ^ 8 = 2061.
  // The other words move down one place.
  EXPECT_EQ(xorshift128_next(), 2061u);
  const xorshift128_state_t s = xorshift128_global();
  EXPECT_EQ((std::array{s.x, s.y, s.z, s.w}), (std::array<std::uint32_t, 4>{2, 3, 4, 2061}));
}

TEST(RandomNumbers, Xorshift32Step)
{
  std::uint32_t state = 1;
  // State 1 becomes 8193 and then 270369. The output is that state shifted right by one, so it has
  // 31 bits.
  EXPECT_EQ(xorshift32_step(state), 135184u);
  EXPECT_EQ(state, 270369u);
}

TEST(RandomNumbers, RandomIntRanges)
{
  global_state_guard guard;
  xorshift128_global() = {1, 2, 3, 4};
  for (int i = 0; i < 100; ++i) EXPECT_EQ(random_int(5, 5), 5);

  xorshift128_global() = {1, 2, 3, 4};
  xorshift128_state_t copy = xorshift128_global();
  // The full range takes one raw value, offset from the lower bound.
  EXPECT_EQ(random_int(INT32_MIN, INT32_MAX), static_cast<std::int32_t>(xorshift128_step(copy) - 0x80000000u));

  struct range_case {
    std::int32_t lo, hi;
  };
  // Pairs at both ends of the type would expose signed overflow in the width or in adding the
  // lower bound.
  for (const range_case r :
       {range_case{-3, 3}, {0, 1}, {INT32_MAX - 1, INT32_MAX}, {INT32_MIN, INT32_MIN + 2}, {-1000000000, 1000000000}}) {
    for (int i = 0; i < 2000; ++i) {
      const std::int32_t v = random_int(r.lo, r.hi);
      ASSERT_GE(v, r.lo);
      ASSERT_LE(v, r.hi);
    }
  }
}

TEST(RandomNumbers, RandomIntIsUniform)
{
  global_state_guard guard;
  xorshift128_global() = {123456789, 362436069, 521288629, 88675123};
  int counts[3] = {};
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) ++counts[random_int(0, 2)];
  for (int c : counts) {
    // 10000 hits are expected per value. The standard deviation is about 82, so 500 is a wide
    // margin, and the fixed seed makes the counts repeatable.
    EXPECT_GT(c, draws / 3 - 500);
    EXPECT_LT(c, draws / 3 + 500);
  }
}

TEST(RandomNumbers, RandomIntRejectsTheIncompleteTop)
{
  // With m = 3, 4294967295 / 3 = 1431655765, so a first draw of 4294967295
  // is rejected and the next one is used.
  global_state_guard guard;
  xorshift128_global() = {0, 0, 0, 0xFFFFFFFFu};
  xorshift128_state_t probe = xorshift128_global();
  const std::uint32_t first = xorshift128_step(probe);
  const std::uint32_t second = xorshift128_step(probe);
  // The values 0 to 4294967294 form 1431655765 complete groups of three; only the value above them
  // would favour 0.
  const std::int32_t expected = static_cast<std::int32_t>((first / 3 < 0xFFFFFFFFu / 3 ? first : second) % 3);
  EXPECT_EQ(random_int(0, 2), expected);
}

TEST(RandomNumbers, ClosedRangesOnAStateFollowTheRecordedSequence)
{
  xorshift128_state_t outcome{123456789, 362436069, 521288629, 88675123};
  // The first output is 3701687786; modulo 7 it leaves 6, and -3 + 6 = 3.
  EXPECT_EQ(random_int(outcome, -3, 3), 3);
  // A range with one value takes no step. The final state shows it: four calls, but only three new
  // outputs.
  EXPECT_EQ(random_int(outcome, 0, 0), 0);
  EXPECT_EQ(random_int(outcome, 10, 20), 15);
  // 2500872618 - 2147483648 = 353388970.
  EXPECT_EQ(random_int(outcome, INT32_MIN, INT32_MAX), 353388970);
  EXPECT_EQ((std::array{outcome.x, outcome.y, outcome.z, outcome.w}),
            (std::array<std::uint32_t, 4>{88675123, 3701687786u, 458299110, 2500872618u}));
}

TEST(RandomNumbers, SeededWordsAreNonZero)
{
  for (int i = 0; i < 50; ++i) {
    std::uint32_t words[4] = {};
    // Xorshift cannot leave an all-zero state, so a seed of zeros would give zeros for good.
    SeedRandomWords(words);
    for (std::uint32_t w : words) EXPECT_NE(w, 0u);
  }
  const xorshift128_state_t s = xorshift128_global();
  EXPECT_FALSE(s.x == 0 && s.y == 0 && s.z == 0 && s.w == 0);
}

TEST(RandomNumbers, Xorshift32Canonical)
{
  std::uint32_t state = 1;
  std::uint32_t probe = 1;
  const double o1 = xorshift32_step(probe);
  const double o2 = xorshift32_step(probe);
  // Two 31-bit outputs form one 62-bit number, the second as the high part, divided by 2^62.
  EXPECT_EQ(xorshift32_canonical(state), (o1 + o2 * 2147483648.0) / 4611686018427387904.0);
  EXPECT_EQ(state, probe);
  for (int i = 0; i < 1000; ++i) {
    const double v = xorshift32_canonical(state);
    ASSERT_GE(v, 0.0);
    ASSERT_LT(v, 1.0);
  }
}

TEST(RandomNumbers, Xorshift32UniformFloat)
{
  std::uint32_t state = 1;
  // The first output of state 1 is 135184.
  EXPECT_EQ(xorshift32_uniform_float({2.0f, 4.0f}, state), 2.0f * (135184.0f / 2147483648.0f) + 2.0f);
  for (int i = 0; i < 1000; ++i) {
    const float v = xorshift32_uniform_float({-1.0f, 1.0f}, state);
    ASSERT_GE(v, -1.0f);
    // The upper bound is allowed: the largest output, 2147483647, rounds to 2^31 as a float and
    // scales to exactly 1.
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomNumbers, FloatRangeTakesOneStepPerDraw)
{
  global_state_guard guard;
  xorshift128_global() = {123456789, 362436069, 521288629, 88675123};
  // Outputs 3701687786, 458299110 and 2500872618 scaled onto [-1, 3].
  EXPECT_EQ(random_float_range(-1.0f, 3.0f), 0x1.39468cp+1f);
  EXPECT_EQ(random_float_range(-1.0f, 3.0f), -0x1.257748p-1f);
  EXPECT_EQ(random_float_range(-1.0f, 3.0f), 0x1.544128p+0f);
  const xorshift128_state_t s = xorshift128_global();
  EXPECT_EQ((std::array{s.x, s.y, s.z, s.w}),
            (std::array<std::uint32_t, 4>{88675123, 3701687786u, 458299110, 2500872618u}));
}

TEST(RandomNumbers, FloatRangeEnds)
{
  global_state_guard guard;
  // With x = 0 the next output is w ^ (w >> 19): this w gives 0xFFFFFFFF,
  // which rounds to 2^32, so the draw reaches hi.
  xorshift128_global() = {0, 0, 0, 0xFFFFE000u};
  EXPECT_EQ(random_float_range(2.0f, 5.0f), 5.0f);
  xorshift128_global() = {0, 0, 0, 0xFFFFE000u};
  EXPECT_EQ(random_float_range(5.0f, 2.0f), 2.0f);  // reversed bounds: still between them
  xorshift128_global() = {1, 2, 3, 4};
  // A width of zero returns the bound whatever the output.
  EXPECT_EQ(random_float_range(7.5f, 7.5f), 7.5f);
  xorshift128_global() = {0, 0, 0, 0};  // output 0 gives lo
  EXPECT_EQ(random_float_range(-3.0f, 9.0f), -3.0f);
}

}  // namespace
