/*
 * Checks the figures behind the build-up menu without running a camp. Each test stores a valet's
 * level and the money, then asks which counts may be bought, at what cost, and how the valet's row
 * looks. The answers come from that stored state and the price table set before each test, so a
 * case must write both values before it asks.
 */
#include "camp/valets/buildup_counts.h"

#include <gtest/gtest.h>

#include "game_data/store/value_tables.h"
#include "camp/facilities/facilities.h"
#include "skills_world.h"

namespace {

using namespace tobiro;
using skills_world::fox;

class BuildUp : public testing::Test {
 protected:
  void SetUp() override
  {
    skills_world::install();
    // Levels 2 to 5 cost 10, 20, 30 and 40; the cap is 5.
    skills_world::set_level_prices({0, 0, 10, 20, 30, 40});
  }
  // Installs the world again after the test has run with its own prices.
  void TearDown() override { skills_world::install(); }
};

TEST_F(BuildUp, OffersEveryAffordableCountDownToOne)
{
  // Prices add up over the levels gained: from level 1 all four cost 100, so 1000 is limited by
  // the cap and not by the money. An empty offer carries a text number, 114 for too little money
  // and 166 at the cap.
  const struct {
    std::int32_t level, money;
    std::vector<std::int32_t> counts;
    std::int32_t message;
  } cases[] = {
      {1, 35, {2, 1}, 0}, {1, 1000, {4, 3, 2, 1}, 0}, {4, 1000, {1}, 0},  // one below the cap
      {1, 5, {}, 114},    {5, 1000, {}, 166},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << c.money);
    skills_world::add_valet(fox, c.level);
    data::set_integer_value(3, c.money);
    const camp::buildup_offer_t offer = camp::buildup_offer(fox);
    EXPECT_EQ(offer.counts, c.counts);
    EXPECT_EQ(offer.message_text, c.message);
    if (!c.counts.empty()) {
      EXPECT_EQ(offer.counts[camp::buildup_start_item(offer)], 1) << "the cursor starts on 1";
      // Costs are indexed by count, not by place in the offer. The step from level 3 leads to 4
      // and costs 30, ten times the present level.
      EXPECT_EQ(offer.costs[1], 10 * c.level) << "the price of one level";
    }
  }
}

TEST_F(BuildUp, ValetRowShowsLevelColourAndOneLevelPrice)
{
  skills_world::add_valet(fox, 3);
  data::set_integer_value(3, 0);
  EXPECT_EQ(camp::buildup_row_level(fox), 3);
  EXPECT_EQ(camp::buildup_row_colour(fox), camp::kWhite);
  EXPECT_EQ(camp::buildup_one_level_price(fox), 30) << "shown even when the money is short";

  skills_world::add_valet(fox, 5);
  EXPECT_EQ(camp::buildup_row_colour(fox), camp::kGrey) << "at the cap";
  EXPECT_EQ(camp::buildup_one_level_price(fox), std::nullopt);

  // The owl was not added here: it has no level, its row is grey, and its offer gives the same
  // text as a valet at the cap.
  EXPECT_EQ(camp::buildup_row_level(skills_world::owl), std::nullopt);
  EXPECT_EQ(camp::buildup_row_colour(skills_world::owl), camp::kGrey);
  EXPECT_EQ(camp::buildup_offer(skills_world::owl).message_text, 166);
}

}  // namespace
