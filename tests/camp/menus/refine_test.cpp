/*
 * Checks what raising a weapon's level costs, which numbers of steps the player is offered and
 * what is charged afterwards. refine_options turns the price curve into a map from steps to a
 * negative running total, and refine_outcome looks up the steps really applied in that map. The
 * curve is a shared table, so the fixture resets it before each test.
 */
#include "camp/menus/refine_options.h"

#include <gtest/gtest.h>

#include "game_data/store/price_curve.h"
#include "menus_world.h"

namespace {

using namespace tobiro::camp;
using menus_world::worn;

class Refine : public testing::Test {
 protected:
  void SetUp() override
  {
    menus_world::start({});
    tobiro::data::reset_price_curve_table();
  }
  static std::int32_t c(std::size_t t) { return tobiro::data::price_curve_table()[t]; }
};

TEST_F(Refine, StepCostsFallTowardTheTopLevelWithoutConfiguration)
{
  EXPECT_EQ(c(99), 999999);
  // Below the last step, each level costs 100 less than the one before it: level 1 costs 1000090 +
  // 97 * 100 = 1009790. The step to 99 has a price of its own, 999999 instead of 999990.
  EXPECT_EQ(c(98), 1000090);
  EXPECT_EQ(c(97), 1000190);
  EXPECT_EQ(c(1), 1009790);
  EXPECT_EQ(c(0), 0);
}

TEST_F(Refine, OptionsStopAtTheMoney)
{
  refine_options_t options;
  // Money that matches the sum exactly is enough: c(4) + c(5) = 1009490 + 1009390 = 2018880 pays
  // for two steps. The last argument, when true, lifts the money limit.
  ASSERT_TRUE(refine_options(options, worn(menus_world::sword, 0, 3), c(4) + c(5), false));
  EXPECT_EQ(options, (refine_options_t{{1, -c(4)}, {2, -(c(4) + c(5))}}));

  // The call still returns true here; false is kept for items that cannot be refined.
  ASSERT_TRUE(refine_options(options, worn(menus_world::sword, 0, 3), c(4) - 1, false));
  EXPECT_TRUE(options.empty()) << "not even one step: the refinery shows its reason";

  ASSERT_TRUE(refine_options(options, worn(menus_world::sword, 0, 3), 0, true));
  EXPECT_EQ(options.size(), 96u) << "every step up to the top level";
}

TEST_F(Refine, LevelsBelowZeroClimbAtTheFirstStepsPrice)
{
  refine_options_t options;
  ASSERT_TRUE(refine_options(options, worn(menus_world::sword, 0, -2), 0, true));
  EXPECT_EQ(options.at(1), -c(1));
  EXPECT_EQ(options.at(2), -2 * c(1));
  EXPECT_EQ(options.at(3), -3 * c(1)) << "the third step leads to level 1";
  EXPECT_EQ(options.at(4), -3 * c(1) - c(2));
}

TEST_F(Refine, NothingToRefineAtTheTopOrWithoutAKind)
{
  // Filled beforehand to show that the map is emptied even when the call returns false.
  refine_options_t options{{1, -1}};
  EXPECT_FALSE(refine_options(options, worn(menus_world::sword, 0, 99), 0, true));
  EXPECT_TRUE(options.empty());
  ASSERT_TRUE(refine_options(options, worn(menus_world::sword, 0, 98), 0, true));
  EXPECT_EQ(options, (refine_options_t{{1, -c(99)}}));
  EXPECT_FALSE(refine_options(options, tobiro::data::item_t{}, 0, true));

  ASSERT_TRUE(refine_options(options, worn(menus_world::sword, 0, -99), 0, true));
  EXPECT_EQ(options.size(), 99u + 99u) << "to level 0, then to the top";
}

TEST_F(Refine, OnlyAnAppliedLevelIsPaidAndCelebrated)
{
  const refine_options_t options{{1, -100}, {2, -250}};
  const struct {
    tobiro::camp::io_t::counted_t change;
    bool refined, charged;
    std::int32_t charge;
  } rows[] = {
      {{io_t::done, 2}, true, true, -250},
      {{io_t::done, 5}, true, false, 0},   // clamped to steps without a price
      {{io_t::done, 0}, false, false, 0},  // at the cap: no level, no flash
      {{io_t::refused, 0}, false, false, 0},
  };
  for (const auto& row : rows) {
    const refine_outcome_t outcome = refine_outcome(options, row.change);
    EXPECT_EQ(outcome.refined, row.refined) << row.change.count;
    EXPECT_EQ(outcome.charged, row.charged) << row.change.count;
    EXPECT_EQ(outcome.charge, row.charge) << row.change.count;
  }
}

}  // namespace
