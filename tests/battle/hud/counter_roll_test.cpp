/*
 * Checks the number that rolls towards a target. The return value of set and step tells the caller
 * whether the displayed integer has to be redrawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "battle/hud/counter_roll.h"

namespace {

using tobiro::Interface::counter_roll_t;

TEST(CounterRoll, TheFirstSetShowsAtOnceAndLaterOnesRoll)
{
  counter_roll_t roll;
  // Nothing was shown before, so the first value is a change.
  EXPECT_TRUE(roll.set(100, false));
  EXPECT_EQ(roll.shown, 100.0);
  EXPECT_FALSE(roll.rolling);
  EXPECT_FALSE(roll.step(1.0 / 60.0));

  // The target moves to 0 but 100 is still displayed, so this set reports no change.
  EXPECT_FALSE(roll.set(0, false));
  EXPECT_TRUE(roll.rolling);
  EXPECT_TRUE(roll.step(1.0 / 60.0));
  // The speed is 15 times the remaining gap to the power 0.75: 100 gives about 474 per second, or
  // 7.9 in one sixtieth.
  EXPECT_NEAR(100.0 - roll.shown, 15.0 * std::pow(100.0, 0.75) / 60.0, 1e-9);
  EXPECT_NEAR(100.0 - roll.shown, 7.9, 0.01);
  int steps = 0;
  while (roll.rolling && steps < 1000) roll.step(1.0 / 60.0), ++steps;
  EXPECT_EQ(roll.shown, 0.0);
  EXPECT_LT(steps, 200);
}

TEST(CounterRoll, AnImmediateSetJumpsAndTheNextStepReportsIt)
{
  counter_roll_t roll;
  roll.set(10, false);
  EXPECT_TRUE(roll.set(50, true));
  EXPECT_EQ(roll.shown, 50.0);
  EXPECT_TRUE(roll.step(0.0));
  EXPECT_FALSE(roll.rolling);
  EXPECT_FALSE(roll.step(1.0));
}

TEST(CounterRoll, AStepInsideOneIntegerReportsNothingAndTheLastStepSnaps)
{
  counter_roll_t roll;
  roll.set(0, false);
  roll.set(10, false);
  // The roll covers only about 0.008 here, so the displayed integer stays 0.
  EXPECT_FALSE(roll.step(0.0001));
  EXPECT_GT(roll.shown, 0.0);
  int steps = 0;
  while (roll.rolling && steps < 100) roll.step(0.05), ++steps;
  EXPECT_EQ(roll.shown, 10.0);
}

}  // namespace
