/*
 * Checks how a defeat turns into experience, money and level changes. An amount is worked out from
 * the defeated unit, split between the player and the valets according to who struck, and written
 * to the stored sections, while callbacks report each step. The tests compare the stored values
 * with the lines those callbacks leave, since the two can differ at a cap. Stored values carry
 * over between calls, so the table tests set them again for each case.
 */
#include "battle/logic/actions/experience.h"

#include "battle/logic/reward_fixture.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/player_passives.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace tobiro::battle::logic;
using reward_kit::RewardTest;
using tobiro::data::level_state;

// Turns callbacks into text lines so that their order and arguments can be compared at once. The
// lambdas capture this, so an object must stay where it was built: a copy's callbacks would still
// write to the lines of the first one.
struct gains_t {
  std::vector<std::string> lines;
  defeat_callbacks_t callbacks;
  gains_t()
  {
    callbacks.experience = [this](const tobiro::battle::unit::unit_t& u, const tobiro::battle::unit_t*,
                                  std::int32_t amount) {
      lines.push_back("exp " + std::to_string(u.record->id) + " " + std::to_string(amount));
    };
    callbacks.level = [this](const tobiro::battle::unit::unit_t& u, const tobiro::battle::unit_t*,
                             const tobiro::info::level_result_t& r, std::int32_t before, bool) {
      // The new level is read from the unit during the call, so a line such as 1->2 also shows
      // that the level was stored before the callback ran.
      lines.push_back("level " + std::to_string(u.record->id) + " " + std::to_string(before) + "->" +
                      std::to_string(u.level()) + " kind " + std::to_string(r.kind));
    };
    callbacks.money = [this](const tobiro::battle::unit::unit_t&, std::int32_t amount) {
      lines.push_back("money " + std::to_string(amount));
    };
  }
};

TEST_F(RewardTest, AUnitIsWorthMoreTheHigherItStandsAboveTheParty)
{
  hooks.player_level = 3;
  struct case_t {
    int race;
    std::int32_t level;
    std::int32_t dungeon;
    std::int32_t worth;
  };
  // With the party at 3, a level 4 unit gives 11. The same unit gives 33, three times as much, in
  // dungeon 0x25100008, and 5, half of it rounded down, in 0x2510000A.
  const case_t cases[] = {
      {battle_kit::race_worth_10, 5, 0, 13},        // two above: ceil(2 x 10 x 0.04 + 10 + 1.5)
      {battle_kit::race_worth_10, 4, 0, 11},        // one above: |10| + 1
      {battle_kit::race_worth_10, 1, 0, 11},        // below
      {battle_kit::race_worth_10_halved, 4, 0, 5},  // halved once, then floored
      {battle_kit::race_worth_10, 4, 0x25100008, 33},
      {battle_kit::race_worth_10, 4, 0x2510000A, 5},
      {battle_kit::race_fighter, 1, 0, 1},  // base 0: at least 1
  };
  for (const case_t& c : cases) {
    hooks.dungeon = c.dungeon;
    auto unit = make_unit(c.race);
    unit->level_value = c.level;
    EXPECT_EQ(defeat_experience(*unit), c.worth) << c.race << " at " << c.level << " in " << c.dungeon;
  }
  // This switch wins over the minimum of 1 that even a base of 0 receives.
  hooks.no_exp = true;
  EXPECT_EQ(defeat_experience(*make_unit(battle_kit::race_worth_10)), 0);
}

TEST_F(RewardTest, TheSharesFollowWhoStruckAndAShareBelowOneBecomesOne)
{
  tobiro::battle::system_t& system = battle_with_player();
  tobiro::battle::unit::set_party_hp(100.0);
  auto enemy = make_unit(battle_kit::race_enemy, {5, 5}, &system, 0x100);
  auto valet_striker = make_unit(battle_kit::race_valet, {3, 3}, &system, 0x02);
  struct case_t {
    const tobiro::battle::unit_t* source;
    std::int32_t amount;
    std::int32_t player_gain;
  };
  // The player's own strike brings the whole 40, a valet's strike leaves the player half of it,
  // 20. With no striker an amount of 1 still gives 1, but 0 stays 0: the minimum applies only when
  // there is something to share.
  const case_t cases[] = {{player.get(), 40, 40}, {valet_striker.get(), 40, 20}, {nullptr, 1, 1}, {nullptr, 0, 0}};
  for (const case_t& c : cases) {
    // The gain is added to what is stored, so without this reset the second case would read 60
    // instead of 20.
    tobiro::data::pc_section_for_change() = level_state{1, 1, 0};
    gains_t gains;
    gain_experience(*enemy, c.source, c.amount, gains.callbacks);
    EXPECT_EQ(tobiro::data::pc_section_get().experience, c.player_gain) << c.amount;
  }
}

TEST_F(RewardTest, TheLevelCapStopsTheGainAndClampsTheExperience)
{
  tobiro::battle::system_t& system = battle_with_player();
  tobiro::battle::unit::set_party_hp(100.0);
  auto enemy = make_unit(battle_kit::race_enemy, {5, 5}, &system, 0x100);
  struct case_t {
    level_state before;
    std::int32_t amount;
    level_state after;
    std::vector<std::string> lines;
  };
  // The fields are level, best level and experience. In the second case 50 + 300 = 350 is cut to
  // 299 as the level rises to 2. In the third the experience stays at 150, yet the callback still
  // reports the 50 that was offered.
  const case_t cases[] = {
      {{1, 1, 50}, 30, {1, 1, 80}, {"exp 10 30"}},
      {{1, 1, 50}, 300, {2, 2, 299}, {"exp 10 300", "level 10 1->2 kind 2"}},  // reaches the cap of 2
      {{2, 2, 150}, 50, {2, 2, 150}, {"exp 10 50"}},                           // at the cap
  };
  for (const case_t& c : cases) {
    tobiro::data::pc_section_for_change() = c.before;
    gains_t gains;
    gain_experience(*enemy, player.get(), c.amount, gains.callbacks);
    const level_state& now = tobiro::data::pc_section_get();
    EXPECT_EQ((std::tuple{now.level, now.best_level, now.experience}),
              (std::tuple{c.after.level, c.after.best_level, c.after.experience}))
        << c.before.experience << " + " << c.amount;
    // Comparing whole lists also fixes the order: the experience line comes before the level line.
    EXPECT_EQ(gains.lines, c.lines) << c.before.experience << " + " << c.amount;
  }
}

TEST_F(RewardTest, ALevelChangeGivesBackTheConditionsOfPassive135ThatHaveARecord)
{
  tobiro::battle::system_t& system = battle_with_player();
  tobiro::battle::unit::set_party_hp(100.0);
  tobiro::data::set_integer_value(0, battle_kit::level_conditions);  // the player's passives are the owner's
  // The passives may already have been worked out and kept, both in the store and in the unit, so
  // both caches are dropped for the new value to count.
  tobiro::data::invalidate_player_cache();
  player->drop_caches();
  auto enemy = make_unit(battle_kit::race_enemy, {5, 5}, &system, 0x100);
  constexpr std::int32_t named = 0x24000008, unrecorded = 0x24000FFF;

  tobiro::data::pc_section_for_change() = level_state{1, 1, 50};
  gains_t gains;
  // 50 + 30 = 80 stays within level 1. The next call starts from that 80, and its 300 more reach
  // level 2.
  gain_experience(*enemy, player.get(), 30, gains.callbacks);
  EXPECT_FALSE(player->has_condition(named)) << "no level change, no conditions";

  gain_experience(*enemy, player.get(), 300, gains.callbacks);
  EXPECT_EQ(tobiro::data::pc_section_get().level, 2);
  EXPECT_TRUE(player->has_condition(named));
  EXPECT_FALSE(player->has_condition(unrecorded)) << "an id without a record is passed over";
}

TEST_F(RewardTest, AValetAwayFromTheBattleGainsAtLeastOne)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto enemy = make_unit(battle_kit::race_enemy, {5, 5}, &system, 0x100);
  // A valet away from the battle is not shown.
  ASSERT_NE(tobiro::data::add_valet(battle_kit::race_valet, 1).valet, nullptr);
  // Looked up again to get the stored valet itself, so that the changes below are seen by
  // gain_experience and its gains are seen here.
  tobiro::data::valet_t& valet = *tobiro::data::find_valet(battle_kit::race_valet);
  struct case_t {
    level_state before;
    std::int32_t amount;
    std::int32_t experience;
  };
  const case_t cases[] = {
      {{1, 1, 0}, 40, 10},    // the valet share of 0.25
      {{1, 1, 0}, 2, 1},      // 0.5 of a share still gives 1
      {{2, 2, 120}, 2, 121},  // the room above its level's threshold is spent: still 1
  };
  for (const case_t& c : cases) {
    valet.level_state = c.before;
    gains_t gains;
    gain_experience(*enemy, nullptr, c.amount, gains.callbacks);
    EXPECT_EQ(valet.level_state.experience, c.experience) << c.amount;
    // The second field of a line is a record id, here searched with a space on both sides. An
    // amount of 20 at the end of a line has no space after it and does not match.
    for (const std::string& line : gains.lines) EXPECT_EQ(line.find(" 20 "), std::string::npos) << line;
  }
  // A valet marked absent shares nothing.
  valet.level_state = {1, 1, 0};
  // The same 40 gave 10 above; now the valet gets nothing at all, not even the minimum of 1.
  valet.valet_flag = 0x04;
  gains_t gains;
  gain_experience(*enemy, nullptr, 40, gains.callbacks);
  EXPECT_EQ(valet.level_state.experience, 0);
}

TEST_F(RewardTest, MoneyStopsAtTheCapWithoutOverflowing)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto enemy = std::make_shared<tobiro::battle::unit::enemy_unit_t>(
      tobiro::battle::unit::make_unit_init(&system, serial, seeds, *tobiro::data::find_unitinf(battle_kit::race_enemy),
                                           {5, 5}, 4, 0x100),
      1);
  struct case_t {
    std::int32_t before;
    std::int32_t carried;
    std::int32_t after;
    std::vector<std::string> lines;
  };
  // The cap is 1000, so 990 + 50 stops there. A negative purse counts as empty, which makes -20
  // and 30 end at 30 and not 10. The largest 32-bit value added to 990 would overflow a plain sum.
  // No callback comes when the purse is already full or nothing is carried.
  const case_t cases[] = {{900, 50, 950, {"money 50"}},
                          {990, 50, 1000, {"money 50"}},  // the callback gets the whole value
                          {1000, 50, 1000, {}},
                          {-20, 30, 30, {"money 30"}},
                          {990, 2147483647, 1000, {"money 2147483647"}},
                          {990, 0, 990, {}}};
  for (const case_t& c : cases) {
    tobiro::data::set_integer_value(3, c.before);
    // The enemy is shared by all cases, so leftovers must go before the next amount is added.
    enemy->take_all_money();
    enemy->add_money(c.carried);
    gains_t gains;
    money_reward(*enemy, gains.callbacks);
    EXPECT_EQ(tobiro::data::get_integer_value(3), c.after) << c.before << " + " << c.carried;
    EXPECT_EQ(gains.lines, c.lines) << c.before << " + " << c.carried;
  }
}

TEST_F(RewardTest, ALevelChangeShowsItsOrderAndLine)
{
  tobiro::battle::system_t& system = battle_with_player();
  auto unit = make_unit(battle_kit::race_enemy, {5, 5}, &system, 0x100);
  unit->level_value = 3;
  battle_kit::recording_orders_t orders;
  // A result of kind 0 shows nothing, which is why three calls leave four lines. The level shown
  // is the unit's own 3, not a number from the result, so the unit must hold its new level before
  // this is called.
  present_level_up(orders, *unit, {0, 0, 0}, 0);
  present_level_up(orders, *unit, {1, 2, 3}, 0);
  present_level_up(orders, *unit, {-1, 0, 0}, 0);
  const std::string id = std::to_string(unit->id);
  EXPECT_EQ(orders.lines, (std::vector<std::string>{
                              "level " + id + " to 3 kind 1", "log [ff8000]Crow[] rose a level. [" + id + "]",
                              "level " + id + " to 3 kind -1", "log [ff8000]Crow[] fell a level. [" + id + "]"}));
}

}  // namespace
