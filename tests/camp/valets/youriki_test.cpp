/*
 * Checks the rules behind the youriki menu on the stored data alone, with no camp running. Each
 * test installs the world, puts a valet into a known state with stand(), and reads back what the
 * rank functions make of it: states, prices, colours, notices, the cursor's start item and the
 * reset payload. A list of ranks is a copy taken at the time of the call, so the tests ask for a
 * new one after each change. The later tests also swap the config table for a short one and send
 * the data through a save and back.
 */
#include "camp/valets/youriki_ranks.h"

#include <gtest/gtest.h>

#include <vector>

#include "game_data/bt_config.h"
#include "game_data/config_value.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/value_tables.h"
#include "camp/facilities/facilities.h"
#include "skills_world.h"

namespace {

using namespace tobiro;
using camp::youriki_state_t;
using skills_world::fox;

class Youriki : public testing::Test {
 protected:
  void SetUp() override { skills_world::install(); }

  // The valet is added before its youriki and rank are written. Money is one value for the whole
  // game, so the latest call decides it.
  static void stand(std::int32_t valet, std::int32_t rank, std::int32_t youriki, std::int32_t money)
  {
    skills_world::add_valet(valet);
    data::set_valet_youriki(valet, youriki);
    data::set_valet_youriki_rank(valet, rank);
    data::set_integer_value(3, money);
  }
};

TEST_F(Youriki, RankStatesAndWhatTheyTell)
{
  // The cost runs from the rank held up to the rank in question. From rank 1, rank 2 costs 20 and
  // rank 3 costs 20 + 30 = 50. The 25 money covers rank 2, while rank 3 already fails on youriki.
  // A rank already reached has step 0.
  stand(fox, 1, 200, 25);
  const std::vector<camp::youriki_rank_t> ranks = camp::youriki_ranks(fox);
  ASSERT_EQ(ranks.size(), 3u);
  const struct {
    youriki_state_t state;
    std::int32_t skill, step, cost;
    std::uint32_t colour;
    std::int32_t notice, format;
  } expected[] = {
      {youriki_state_t::reached, 301, 0, 10, camp::kGrey, 164, 191},
      {youriki_state_t::buyable, 302, 1, 20, camp::kWhite, 0, 189},
      {youriki_state_t::youriki_short, 303, 2, 50, camp::kGrey, 165, 190},
  };
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ranks[i].state, expected[i].state);
    EXPECT_EQ(ranks[i].skill_id, expected[i].skill);
    EXPECT_EQ(ranks[i].rank_step, expected[i].step);
    EXPECT_EQ(ranks[i].cost, expected[i].cost) << "a reached rank shows its price from rank 0";
    EXPECT_EQ(camp::youriki_rank_colour(ranks[i].state), expected[i].colour);
    EXPECT_EQ(camp::youriki_rank_notice(ranks[i].state), expected[i].notice);
    EXPECT_EQ(camp::youriki_rank_format(ranks[i].state), expected[i].format);
  }

  // 5 money does not cover the 10 for rank 1, so the first rank is short of money. The third lacks
  // both money and youriki and reports the youriki.
  stand(fox, 0, 250, 5);
  const std::vector<camp::youriki_rank_t> poor = camp::youriki_ranks(fox);
  EXPECT_EQ(poor[0].state, youriki_state_t::money_short);
  EXPECT_EQ(camp::youriki_rank_notice(poor[0].state), 114);
  EXPECT_EQ(poor[2].state, youriki_state_t::youriki_short) << "youriki is tested before money";
  // Item 0 is the valet's name, so rank i sits at item i + 1. With three ranks the reset is item 4
  // and back is item 5.
  EXPECT_EQ(camp::youriki_start_item(poor), 5u) << "nothing buyable: the back item after the reset item";

  // This valet's only rank stays barred in spite of 100 youriki and 100 money, and a barred rank
  // has no notice to show, hence 0.
  stand(skills_world::stone, 0, 100, 100);
  const std::vector<camp::youriki_rank_t> stone = camp::youriki_ranks(skills_world::stone);
  ASSERT_EQ(stone.size(), 1u);
  EXPECT_EQ(stone[0].state, youriki_state_t::barred);
  EXPECT_EQ(camp::youriki_rank_notice(stone[0].state), 0);
}

TEST_F(Youriki, CursorStartsOnTheHighestAffordableRank)
{
  // Counted from rank 0 the prices add up to 10, 30 and 60. 30 money just reaches rank 2, so the
  // cursor starts on item 2, the highest buyable and not the first.
  stand(fox, 0, 300, 30);
  const std::vector<camp::youriki_rank_t> ranks = camp::youriki_ranks(fox);
  EXPECT_EQ(ranks[0].state, youriki_state_t::buyable);
  EXPECT_EQ(ranks[1].state, youriki_state_t::buyable);
  EXPECT_EQ(ranks[2].state, youriki_state_t::money_short);
  EXPECT_EQ(camp::youriki_start_item(ranks), 2u);
}

TEST_F(Youriki, RowColourAndTheLimit)
{
  // At rank 0, 50 youriki is below the first rank and gives grey, 100 reaches it and gives white.
  // A held rank keeps the row white even with no youriki, and the last rank turns it yellow.
  const struct {
    std::int32_t rank, youriki;
    std::uint32_t colour;
  } rows[] = {{0, 50, camp::kGrey}, {0, 100, camp::kWhite}, {1, 0, camp::kWhite}, {3, 300, camp::kYellow}};
  for (const auto& r : rows) {
    stand(fox, r.rank, r.youriki, 0);
    EXPECT_EQ(camp::youriki_row_colour(fox), r.colour) << r.rank << " " << r.youriki;
  }
  // Relies on the last pass of the loop above, which left fox at rank 3.
  for (const camp::youriki_rank_t& r : camp::youriki_ranks(fox))
    EXPECT_EQ(r.state, youriki_state_t::reached) << "every rank is held at the limit";

  // A table without id 198 has no ranks at all.
  std::vector<data::config_value_t> short_table(198);
  // The view is global and will point into a local vector, so it has to be put back before the
  // test ends. Use only EXPECT until then: a failed ASSERT would return early and leave the view
  // on a destroyed table.
  const data::detail::config_view_t saved = data::detail::config_view;
  // 198 entries end at id 197, so the lookup of id 198 finds nothing and the limit becomes 0.
  data::detail::config_view = {short_table.data(), static_cast<std::uint32_t>(short_table.size()), true};
  stand(fox, 0, 0, 0);
  EXPECT_EQ(data::valet_youriki_rank_limit(fox), 0);
  EXPECT_TRUE(camp::youriki_ranks(fox).empty());
  // Rank 0 with a limit of 0 already counts as being at the limit, hence yellow.
  EXPECT_EQ(camp::youriki_row_colour(fox), camp::kYellow);
  data::detail::config_view = saved;
}

TEST_F(Youriki, ResetIsAskedOnlyWithARankAndSurvivesASave)
{
  stand(fox, 0, 300, 0);
  // The reset item changes its payload with the rank: 188 at rank 0, and 62 once there is a rank
  // to give up.
  EXPECT_EQ(camp::youriki_reset_payload(fox), 188);

  data::set_valet_youriki_rank(fox, 2);
  std::vector<std::uint8_t> saved;
  ASSERT_TRUE(data::encode_game_data(saved));
  // Loads what was just saved, so the rank behind the next check is the one that went through the
  // save.
  ASSERT_TRUE(data::decode_game_data(saved.data(), saved.data() + saved.size()));
  EXPECT_EQ(camp::youriki_reset_payload(fox), 62);

  EXPECT_TRUE(camp::reset_youriki_rank(fox));
  std::vector<std::uint8_t> after;
  // Saving and loading again after the reset proves that the zero is in the saved bytes. Had the
  // reset missed them, rank 2 would come back here.
  ASSERT_TRUE(data::encode_game_data(after));
  ASSERT_TRUE(data::decode_game_data(after.data(), after.data() + after.size()));
  EXPECT_EQ(data::valet_youriki_rank(fox), 0) << "the reset reaches the saved game";
}

}  // namespace
