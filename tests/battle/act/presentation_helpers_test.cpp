/*
 * Checks the bounds of a random real against the process-wide generator, whose state is saved
 * first and put back at the end.
 */
#include <gtest/gtest.h>

#include "battle/act/presentation_helpers.h"
#include "foundation/random.h"

namespace {

namespace act = tobiro::battle::act;

TEST(PresentationHelpers, ARandomRealLiesBetweenItsBoundsInEitherOrder)
{
  const xorshift128_state_t saved = xorshift128_global();
  xorshift128_global() = {1, 2, 3, 4};
  const double forward = act::random_between(-0.5, 2.0);
  xorshift128_global() = {1, 2, 3, 4};
  const double backward = act::random_between(2.0, -0.5);
  EXPECT_EQ(forward, backward);
  for (int i = 0; i < 1000; ++i) {
    const double value = act::random_between(3.0, 1.0);
    EXPECT_GE(value, 1.0);
    EXPECT_LT(value, 3.0);
  }
  const xorshift128_state_t before = xorshift128_global();
  EXPECT_EQ(act::random_between(1.25, 1.25), 1.25);
  // Equal bounds take no draw, which shows in a word of the state that stays the same.
  EXPECT_EQ(xorshift128_global().w, before.w);
  xorshift128_global() = saved;
}

}  // namespace
