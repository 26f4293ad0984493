/*
 * Checks how valets gain levels, hit points, youkon and youriki, and how they enter the roster.
 * Tests write into the global store, either through place() or through the add functions, then
 * call one growth function and read the result back from the store's sections. Best experience
 * lives in a section of its own, bexp, apart from the valet's level state, so several tests look
 * at both. Integer value 3 is the currency that build-up and youriki ranks are paid from, so it
 * has to be set before a purchase. Expected numbers come from the unit, level, master and
 * configuration records of the valet world.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game_data/bt_config.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/unit_passives.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"
#include "valet_world.h"

namespace {

using namespace tobiro::data;
using fixture::level_start;

// Gives each test a fresh store over the shared world, plus a price table the test can swap.
class ValetGrowth : public testing::Test {
 protected:
  void SetUp() override
  {
    // The world is built on the first call only, while the store is reset before each test, so
    // valets and currency left by one test cannot reach the next.
    fixture::install_valet_world();
    reset_store();
  }

  // A valet placed straight into the roster.
  static valet_t& place(std::int32_t id, level_state levels, std::array<std::int32_t, 4> youkon = {})
  {
    // Creates the entry or overwrites an existing one. bexp is not touched here, so a valet placed
    // this way has no best experience unless the test notes one.
    valet_t& v = valet_section_for_change()[id];
    v.id = id;
    v.level_state = levels;
    v.youkon = youkon;
    return v;
  }
  // Replaces the prices that table() hands out. The span views this vector, so a span taken
  // earlier must not be used after this call.
  void costs(std::vector<std::int32_t> table) { held_.prices = std::move(table); }

  struct held_costs : buildup_costs_t {
    std::span<const std::int32_t> table() override { return prices; }
    std::vector<std::int32_t> prices;
  } held_;
  // Must stay below held_: members are constructed in order and destroyed in reverse, so held_
  // exists before it is installed and outlives the installation.
  const scoped_install<buildup_costs_t> installed_costs_{buildup_costs(), held_};
};

TEST_F(ValetGrowth, LevelCapIsReadOnceAndKept)
{
  // This first call fixes the cap; it has to come before the configuration is swapped.
  EXPECT_EQ(valet_level_cap(), 99) << "neither 7 nor 8 configured";
  // Configuration 7 changed after the first use: the cap stays.
  std::vector<config_value_t> changed(8);
  changed[7] = config_value_t::make_signed(40);
  const detail::config_view_t saved = detail::config_view;
  detail::config_view = {changed.data(), static_cast<std::uint32_t>(changed.size()), true};
  // Proves that the swapped view is really being read, so the 99 on the next line can only come
  // from the kept value.
  EXPECT_EQ(bt_config_int_or(7, 0), 40);
  EXPECT_EQ(valet_level_cap(), 99);
  // The view points into the local vector, so it must be put back before the vector is destroyed.
  detail::config_view = saved;
}

TEST_F(ValetGrowth, LevelsAndBestExperience)
{
  valet_t& v = place(102, {9, 9, level_start(9)});
  // Without a bexp entry the answer comes from the valet's own level. Once 6600, the start of
  // level 12, is noted, that higher value wins.
  EXPECT_EQ(valet_best_level(102), 9) << "no bexp entry";
  game_data_store().bexp.for_change()[102] = level_start(12);
  EXPECT_EQ(valet_best_level(102), 12);
  // 4500 for level 10 less 3600 for level 9 leaves 900.
  EXPECT_EQ(valet_remain_exp(102), level_start(10) - level_start(9));
  place(101, {99, 99, 0});
  EXPECT_EQ(valet_remain_exp(101), 0) << "at the cap";
  // Level 20 is the last with an ordinary threshold; level 21 starts at 2147483647, which counts
  // as out of reach.
  place(103, {20, 20, level_start(20)});
  EXPECT_EQ(valet_remain_exp(103), 0) << "the next level is unreachable";

  // Experience sums stop at the largest value instead of wrapping.
  tobiro::info::level_result_t out;
  // The valet already has 19000, so the plain sum would overflow 32 bits. Held at 2147483647 it
  // exactly meets the threshold of level 21.
  add_valet_exp(v, out, 2147483647);
  EXPECT_EQ(v.level_state.level, 21);
  EXPECT_EQ(v.level_state.experience, 2147483647);

  valet_t& zero = place(50, {1, 1, 0});
  game_data_store().bexp.for_change().erase(50);
  note_valet_best(zero);
  EXPECT_FALSE(game_data_store().bexp.get().contains(50)) << "experience 0 creates no entry";
}

TEST_F(ValetGrowth, BuildUpCostList)
{
  costs({0, 10, 20, 30, 40});
  place(102, {1, 1, 0});
  set_integer_value(3, 60);
  // Entry n is the total price of n steps. From level 1 the steps cost 20, 30 and 40, the table
  // entries 2 to 4, which add up to 20, 50 and 90. With the flag set the list ends before 90, the
  // first total above the 60 in hand.
  EXPECT_EQ(valet_buildup_costs(102, false), (std::vector<std::int32_t>{0, 20, 50, 90}));
  EXPECT_EQ(valet_buildup_costs(102, true), (std::vector<std::int32_t>{0, 20, 50}));
  EXPECT_TRUE(valet_buildup_costs(999, false).empty());
  costs({});
  EXPECT_TRUE(valet_buildup_costs(102, false).empty());
}

TEST_F(ValetGrowth, BuildUpRaisesOnlyTheBestExperience)
{
  // 21 prices reach up to level 20, so from level 5 there are 15 steps to buy.
  costs(std::vector<std::int32_t>(21, 10));
  // 30 points above the start of level 5, to show that the surplus survives a purchase.
  const level_state before{5, 5, level_start(5) + 30};
  place(102, before);
  game_data_store().bexp.for_change()[102] = before.experience;
  set_integer_value(3, 100);

  EXPECT_FALSE(build_up_valet(102, 20).done) << "steps as long as the list";
  set_integer_value(3, 15);
  EXPECT_FALSE(build_up_valet(102, 2).done) << "price above the currency";
  EXPECT_EQ(get_integer_value(3), 15);

  set_integer_value(3, 100);
  // Two steps at 10 each take 20 of the 100. The best experience goes from 1030 to 2130, the start
  // of level 7 plus the same 30, while the valet's own level state stays as it was.
  const buildup_result_t r = build_up_valet(102, 2);
  EXPECT_TRUE(r.done);
  EXPECT_EQ(r.change.kind, 2);
  EXPECT_EQ(r.change.old_value, 5);
  EXPECT_EQ(r.change.new_value, 7);
  const valet_t& v = valet_section_get().at(102);
  EXPECT_EQ(v.level_state.level, before.level);
  EXPECT_EQ(v.level_state.experience, before.experience);
  EXPECT_EQ(best_experience(102), level_start(7) + 30);
  EXPECT_EQ(get_integer_value(3), 80);
}

// A new valet has no best experience noted yet: a purchase raises it from
// where it stands, not from level 1.
TEST_F(ValetGrowth, BuildUpWithoutANotedBestRaisesTheValetFromItsOwnLevel)
{
  costs(std::vector<std::int32_t>(21, 10));
  place(102, {5, 5, level_start(5)});
  set_integer_value(3, 100);
  EXPECT_TRUE(build_up_valet(102, 1).done);
  EXPECT_EQ(valet_best_level(102), 6);
  EXPECT_EQ(get_integer_value(3), 90);
  EXPECT_EQ(valet_section_get().at(102).level_state.level, 5);
}

TEST_F(ValetGrowth, Youkon)
{
  place(102, {1, 1, 0}, {0, 10, 0, 5});
  EXPECT_EQ(youkon_limit(102, 2), 35);
  EXPECT_EQ(set_valet_youkon(102, 2, 80), 35);
  EXPECT_EQ(valet_youkon(102, 2), 35);
  // Index 4 is no line of its own but gives the sum of the four: 0 + 10 + 35 + 5.
  EXPECT_EQ(valet_youkon(102, 4), 50);
  EXPECT_EQ(set_valet_youkon(102, 1, -3), -10);
  EXPECT_EQ(set_youkon_price(valet_section_get().at(102), 2, 10), 0) << "lowering costs nothing";
  EXPECT_EQ(set_youkon_price(valet_section_get().at(102), 1, 4), 8);
  EXPECT_EQ(add_youkon_price(102, 1, 3), 6);

  const struct {
    std::int32_t amount, stored;
  } player[] = {{-5, 0}, {5000, 999}, {12, 12}};
  // The player's amount is held between 0 and 999.
  for (const auto& c : player) {
    set_youkon(c.amount);
    EXPECT_EQ(player_youkon(), c.stored) << c.amount;
  }
}

TEST_F(ValetGrowth, YourikiRanksAndQuotes)
{
  EXPECT_EQ(youriki_limit(), 400);
  EXPECT_EQ(youriki_needed(2), 250);
  EXPECT_EQ(youriki_needed(4), 0);
  EXPECT_EQ(valet_youriki_rank_limit(101), 3) << "an entry by level counts as 32767, held at configuration 198";
  EXPECT_EQ(valet_youriki_rank_limit(102), 2);
  EXPECT_EQ(valet_youriki_rank_limit(103), 0) << "no master record";

  place(101, {1, 1, 0});
  // 1000 is held at the limit of 400.
  EXPECT_EQ(set_valet_youriki(101, 1000), 400);
  EXPECT_EQ(set_valet_youriki_rank(101, 1), 1);
  set_integer_value(3, 50);
  const struct {
    std::int32_t target, status, rank, cost;
  } quotes[] = {{3, 1, 3, 50}, {5, -1, 3, 50}, {1, 0, 1, 0}};
  // Going from rank 1 to 3 costs 20 + 30. A target of 5 is quoted as rank 3 with status -1, and a
  // target equal to the present rank costs nothing with status 0.
  for (const auto& c : quotes) {
    const rank_quote_t q = try_youriki_rank(101, 1, c.target);
    EXPECT_EQ(q.status, c.status) << c.target;
    EXPECT_EQ(q.rank, c.rank) << c.target;
    EXPECT_EQ(q.cost, c.cost) << c.target;
  }
  set_integer_value(3, 49);
  EXPECT_EQ(try_youriki_rank(101, 1, 3).status, 0) << "not affordable";
  set_integer_value(3, 50);
  // The second argument is the number of ranks to add, not the target: 1 + 2 gives 3, and the full
  // 50 is spent.
  EXPECT_TRUE(buy_youriki_rank(101, 2));
  EXPECT_EQ(valet_youriki_rank(101), 3);
  EXPECT_EQ(get_integer_value(3), 0);
  EXPECT_EQ(set_valet_youriki(101, 0), -400);
  EXPECT_FALSE(game_data_store().vyriki.get().contains(101)) << "0 is stored as no entry";
}

TEST_F(ValetGrowth, AddingValets)
{
  EXPECT_EQ(add_valet(0, 1).valet, nullptr);
  EXPECT_EQ(add_valet(999, 1).valet, nullptr) << "no unit record";

  // The requested level 3 applies to the valet itself, while its initial level 10 sets the best
  // level and the best experience.
  const add_valet_result_t low = add_valet(101, 3);
  ASSERT_TRUE(low.inserted);
  EXPECT_EQ(low.valet->level_state.level, 3);
  EXPECT_EQ(low.valet->level_state.experience, level_start(3));
  EXPECT_EQ(low.valet->level_state.best_level, 10);
  EXPECT_EQ(low.valet->valet_flag, 4);
  EXPECT_EQ(best_experience(101), level_start(10));
  // Adding a valet that is already there returns the existing entry and leaves it in place.
  const add_valet_result_t again = add_valet(101, 3);
  EXPECT_FALSE(again.inserted);
  EXPECT_EQ(again.valet, low.valet);

  EXPECT_EQ(add_valet(102, -4).valet->level_state.level, 1) << "a level below 1 asks for 1";

  // Race number 12 belongs to unit 103. The recorded youkon adds up to 90, so it is cut to the
  // budget of 50 from the front: 40 fits, 10 of the 30 fits, and nothing is left for the last
  // line.
  record_section_get()[12] = {300, 120, 1, {0, 40, 30, 20}};
  const add_valet_result_t restored = add_valet(103, 1);
  EXPECT_EQ(restored.valet->youkon, (std::array<std::int32_t, 4>{0, 40, 10, 0}));
  EXPECT_EQ(valet_youriki(103), 120);
  EXPECT_EQ(valet_youriki_rank(103), 1);
  EXPECT_EQ(best_experience(103), 300);
  EXPECT_TRUE(record_section_get().empty()) << "the inactive record is used up";

  // Packing the section makes its bytes current, so a later change would show.
  game_data_store().avalet.bytes();
  set_valet_active(0, true);
  EXPECT_TRUE(game_data_store().avalet.bytes_current()) << "race id 0 changes nothing";
  set_valet_active(101, true);
  EXPECT_EQ(game_data_store().avalet.get(), (id_set_t{101}));
}

TEST_F(ValetGrowth, LoneSpooferBringsInItsGroup)
{
  // The capture must also remove this entry for the captured unit.
  game_data_store().cvalet.for_change()[57] = 4;
  place(102, {7, 7, level_start(7)});
  const add_valet_result_t caught = add_valet_by_capture(57, 6);
  ASSERT_NE(caught.valet, nullptr);
  EXPECT_FALSE(game_data_store().cvalet.get().contains(57));
  EXPECT_TRUE(valet_exists(50) && valet_exists(53)) << "the capture brought the group in line";
  // Removes the two companions again, then gives 57 values of its own, so the level 6 and youkon
  // 12 found on the others can only have been copied from it.
  valet_section_get().erase(50);
  valet_section_get().erase(53);
  find_valet(57)->level_state = {6, 6, level_start(6)};
  set_valet_youkon(57, 1, 12);
  normalize_spoofers();
  for (std::int32_t id : {50, 53, 57}) {
    ASSERT_TRUE(valet_exists(id)) << id;
    EXPECT_EQ(valet_level(id), 6) << id;
    EXPECT_EQ(valet_youkon(id, 1), 12) << id;
  }
  EXPECT_EQ(valet_level(102), 7) << "no spoofer, untouched";
}

TEST_F(ValetGrowth, MaximumHitPoints)
{
  // Grown: 40 at level 1, then + 40 * 0.5 + 2 n per level.
  EXPECT_EQ(valet_max_hp(101), 40.0 + 9 * 20.0 + 2.0 * (2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10))
      << "absent: initial level 10";
  place(101, {2, 2, 0});
  EXPECT_EQ(valet_max_hp(101), 40.0 + 20.0 + 4.0);
  EXPECT_EQ(valet_max_hp(102), 30.0) << "no growth record";
  EXPECT_EQ(valet_max_hp(999), 1.0);
}

TEST_F(ValetGrowth, ValetPassivesFollowPartnersAndYoukon)
{
  place(101, {2, 2, 0}, {0, 2, 0, 1});
  shared_passive_map_t slot;
  std::multiset<std::int32_t> ids;
  for (const auto& [kind, entry] : cached_valet_object(slot, *find_unitinf(101), {}, false)) ids.insert(entry.first.id);
  EXPECT_EQ(ids, (std::multiset<std::int32_t>{101, 101, 0x2C010101, 0x2C010102, 0x2C010301}))
      << "no partner: the absence record instead of the partner one";

  place(101, {2, 2, 0}, {0, 1, 0, 0});
  // The factor 0.5 applies to the base of 64 alone, giving 32; the 10 and the 100 are added beside
  // it. The master record opens skill 2 for levels 1 to 5, so at level 6 the absence record's 1000
  // replaces the 32.
  EXPECT_EQ(adjusted_valet_hp(64.0, 101, 3, 0), 64.0 + 10 + 32 + 100) << "skill 2 opened at level 3";
  EXPECT_EQ(adjusted_valet_hp(64.0, 101, 6, 0), 64.0 + 10 + 1000 + 100) << "skill 2 closed at level 6";
  EXPECT_EQ(adjusted_valet_hp(64.0, 0, 3, 0), 64.0);
}

}  // namespace
