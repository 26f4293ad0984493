/*
 * Sets the party's DP to a known value, applies one gain or drain, and compares the reported whole
 * number, the skills that became usable and the recorded order lines. The DP is one value shared
 * by the whole party, so each case begins with set_party_dp instead of relying on what the case
 * before it left. The gains are tested on the plain unit fixture, the drain on the reward fixture
 * with its rule hooks replaced.
 */
#include "battle/logic/dp_changes.h"

#include "battle/kit/recording_orders.h"
#include "battle/logic/reward_fixture.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_world.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::recording_orders_t;
using tobiro::battle::unit::party_dp_raw;
using tobiro::battle::unit::set_party_dp;

using DpChangesTest = battle_kit::UnitFixture;

// The line announcing the 30-DP skill.
const std::string hex_line = "log [ff80ff]Hex[] can be used. [7]";
// The 60-DP skill has no name in the battle texts.
const std::string unnamed_60 = "log [ff80ff][] can be used. [7]";

TEST_F(DpChangesTest, AGainAddsAtTheRateUpToTheMaximum)
{
  // The cases are worked out for a maximum of 60, so a table with another maximum stops the test
  // here.
  ASSERT_EQ(dp_rate_table().max_dp, 60);
  struct case_t {
    float before;
    float gain;
    std::vector<std::string> lines;
  };
  const case_t cases[] = {
      {-5.0f, 10.0f, {"dp 10 [7]"}},              // a negative DP counts as 0
      {55.0f, 10.0f, {"dp 60 [7]", unnamed_60}},  // stops at the maximum, where the 60-DP skill opens
      {60.0f, 5.0f, {}},                          // at the maximum nothing changes
      {29.5f, 0.5f, {"dp 30 [7]", hex_line}},     // the 30-DP skill becomes usable
      {30.0f, 10.0f, {"dp 40 [7]"}},              // it was usable before
  };
  for (const case_t& c : cases) {
    set_party_dp(c.before);
    recording_orders_t orders;
    // The 7 comes back as the [7] at the end of each recorded line.
    add_dp_to_orders(c.gain, orders, {7});
    EXPECT_EQ(orders.lines, c.lines) << c.before << " + " << c.gain;
  }
}

TEST_F(DpChangesTest, AnActionShowsTheGainOnlyWithAPlayer)
{
  auto player = make_unit(battle_kit::race_player, {0, 0}, nullptr, 0x01);
  set_party_dp(29.5f);
  recording_orders_t action;
  // Without a player the gain is dropped altogether: no line is written and the raw DP stays at
  // 29.5.
  add_dp_to_action(action, nullptr, 1.0f);
  EXPECT_TRUE(action.lines.empty());
  EXPECT_EQ(party_dp_raw(), 29.5f);
  add_dp_to_action(action, player.get(), 1.0f);
  EXPECT_EQ(action.lines, (std::vector<std::string>{"dp 30", "log [ff80ff]Hex[] can be used."}));
}

TEST_F(DpChangesTest, AnEmptyRateTableGainsAtRateOne)
{
  // With no bands to look in, the gain counts at rate 1: 4 + 3 * 1 = 7.
  const dp_rate_table_t empty{100, {}, {}};
  set_party_dp(4.0f);
  const dp_change_t change = change_dp(empty, 3.0f);
  EXPECT_TRUE(change.valid);
  EXPECT_EQ(change.dp, 7);
  EXPECT_EQ(party_dp_raw(), 7.0f);
}

TEST_F(DpChangesTest, TheBandOfTheCurrentDpGivesTheRate)
{
  const dp_rate_table_t table{100, {{10, 2.0f}, {50, 0.5f}}, {{battle_kit::deviltry_30, 30}}};
  struct case_t {
    float before;
    float gain;
    std::int32_t after;
    std::vector<std::int32_t> usable;
  };
  // The band of the DP before the gain sets the rate for the whole gain: 9.9 + 5 * 2.0 = 19.9,
  // reported as 19, although it crosses 10 on the way. A DP of exactly 10 belongs to the next
  // band, 10 + 40 * 0.5 = 30, and 60, past the last band, still uses that band's 0.5.
  const case_t cases[] = {{0.0f, 5.0f, 10, {}},
                          {9.9f, 5.0f, 19, {}},
                          {10.0f, 40.0f, 30, {battle_kit::deviltry_30}},
                          {60.0f, 10.0f, 65, {}}};
  for (const case_t& c : cases) {
    set_party_dp(c.before);
    const dp_change_t change = change_dp(table, c.gain);
    EXPECT_EQ(change.dp, c.after) << c.before;
    EXPECT_EQ(change.skill_ids, c.usable) << c.before;
  }
}

}  // namespace

namespace {

using reward_kit::RewardTest;

struct summons_t : reward_kit::test_hooks_t {
  bool any_dp_consumer() override { return consumers; }
  std::vector<std::int32_t> units_leaving_without_dp() override { return {41, 42}; }
  bool consumers = true;
};

TEST_F(RewardTest, SummonedUnitsDrainDpAndLeaveWhenItRunsOut)
{
  summons_t summons;
  // Declared after summons, so it is destroyed before the hooks it installed.
  scoped_install<rule_hooks_t> installed_summons(rule_hooks(), summons);
  struct case_t {
    float before;
    std::int32_t after;
    std::vector<std::int32_t> leaving;
  };
  // Each drain takes 10. From 10.5 less than one point is left, which is reported as 0 and already
  // makes 41 and 42 leave.
  const case_t cases[] = {{30.0f, 20, {}}, {11.0f, 1, {}}, {10.5f, 0, {41, 42}}, {-3.0f, 0, {41, 42}}};
  for (const case_t& c : cases) {
    set_party_dp(c.before);
    const dp_drain_t drain = drain_dp();
    EXPECT_TRUE(drain.valid);
    EXPECT_EQ(drain.dp, c.after) << c.before;
    EXPECT_EQ(drain.leaving, c.leaving) << c.before;
  }
  summons.consumers = false;
  set_party_dp(30.0f);
  EXPECT_FALSE(drain_dp().valid);
  EXPECT_EQ(party_dp_raw(), 30.0f) << "nothing drains without a unit that lives on DP";
}

}  // namespace
