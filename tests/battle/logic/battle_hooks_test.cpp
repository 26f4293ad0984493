// The rule hooks the game installs, answering from the running battle: the
// party's own level, the difficulty's rate and flags, the battle's points,
// the floor's spirit rolls and its time stop.
#include "battle/logic/battle_rule_hooks.h"

#include "battle/logic/actions/defeat.h"
#include "battle/logic/dp_changes.h"
#include "battle/logic/actions/experience.h"
#include "battle/logic/use_permission.h"
#include "battle/logic/reward_fixture.h"
#include "game_data/record_queries.h"
#include "game_data/store/dung2.h"
#include "game_data/store/game_data_store.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::recording_orders_t;

// The difficulty whose factors are all 1.
constexpr std::int32_t plain_difficulty = 5;

class BattleHooksTest : public reward_kit::RewardTest {
 protected:
  tobiro::battle::system_t& battle_at_difficulty(std::int32_t level)
  {
    tobiro::battle::system_t& system = battle_with_player();
    system.set_difficulty(&tobiro::data::find_difficultyinf(level));
    return system;
  }

  // Puts an enemy straight into the registry, without the population. The level is written after
  // the unit is made, so it replaces whatever the race's record gave.
  std::shared_ptr<battle_kit::test_unit_t> enemy(tobiro::battle::system_t& system, int race, std::int32_t level)
  {
    auto unit = make_unit(race, {5, 5}, &system, 0x100);
    unit->level_value = level;
    system.registry.units()[unit->id] = unit;
    return unit;
  }

  // Being a member, this puts the game's hooks in place before each test body starts, and they go
  // when the fixture object does.
  scoped_install<rule_hooks_t> game_hooks{rule_hooks(), battle_rule_hooks()};
};

TEST_F(BattleHooksTest, AnEnemyIsWorthWhatItStandsAboveThePartysOwnLevel)
{
  tobiro::battle::system_t& system = battle_at_difficulty(plain_difficulty);
  auto foe = enemy(system, battle_kit::race_worth_10, 5);
  // The foe is at level 5. Four levels above gives 1.6 + 10 = 11.6, rounded up to 12; two above
  // gives 0.8 + 10 + 1.5 = 12.3, rounded up to 13. One level above follows a rule of its own, a
  // flat 1 on top of the 10, so the worth does not fall evenly as the party rises.
  const struct {
    std::int32_t party_level;
    std::int32_t worth;
  } cases[] = {
      {1, 12},  // four above: ceil(4 x 10 x 0.04 + 10 + 0)
      {3, 13},  // two above: ceil(2 x 10 x 0.04 + 10 + 1.5)
      {4, 11},  // one above: |10| + 1
  };
  for (const auto& c : cases) {
    tobiro::data::pc_section_for_change() = tobiro::data::level_state{c.party_level, c.party_level, 0};
    // The player may still hold figures worked out from the level of the case before, so they are
    // dropped after the section changes and before the worth is asked for.
    player->drop_caches();
    EXPECT_EQ(defeat_experience(*foe), c.worth) << "party at level " << c.party_level;
  }
}

TEST_F(BattleHooksTest, TheDifficultyScalesExperienceAndItsFlagsFreeCostsAndWithholdExperience)
{
  battle_at_difficulty(6);
  EXPECT_FLOAT_EQ(rule_hooks()->experience_rate(), 1.0f);
  EXPECT_FALSE(rule_hooks()->no_experience());
  EXPECT_FALSE(rule_hooks()->free_cost());
  // A copy is altered, which leaves the table's own record as it was for the other tests.
  tobiro::info::difficultyinf_t flagged = tobiro::data::find_difficultyinf(6);
  flagged.factors[2] = 0.5f;
  flagged.flags = 0x40;
  flagged.rule_flags = 0x02;
  // The hooks look up the difficulty when they are asked: the same installed hooks gave 1.0 above
  // and give 0.5 after this change.
  tobiro::battle::running_system()->set_difficulty(&flagged);
  EXPECT_FLOAT_EQ(rule_hooks()->experience_rate(), 0.5f);
  EXPECT_TRUE(rule_hooks()->no_experience());
  EXPECT_TRUE(rule_hooks()->free_cost());
}

TEST_F(BattleHooksTest, ADefeatRaisesTheDpByTheBattlesPointAndGainsAgainstTheRealLevel)
{
  tobiro::battle::system_t& system = battle_at_difficulty(plain_difficulty);
  // Party level 1 against a foe of level 5 is the first case of the worth test, hence the 12 in
  // the log line below.
  tobiro::data::pc_section_for_change() = tobiro::data::level_state{1, 1, 0};
  tobiro::battle::unit::set_party_dp(0.0f);
  auto foe = enemy(system, battle_kit::race_worth_10, 5);
  recording_orders_t orders;
  present_defeat_in_orders(orders, player.get(), *foe, 1, 0, false);
  EXPECT_FLOAT_EQ(tobiro::battle::unit::party_dp(), 1.0f);
  const std::string p = " [" + std::to_string(player->id) + "]";
  // The DP line may stand anywhere among the orders, while the experience line has to be the
  // first.
  EXPECT_NE(std::find(orders.lines.begin(), orders.lines.end(), "dp 1" + p), orders.lines.end());
  // A worth of 12 at level 1 gives the player its full share.
  EXPECT_EQ(orders.lines.front(), "log [80ffff][] gained 12 experience." + p);
  EXPECT_TRUE(system.rewards.defeat_mark());
}

TEST_F(BattleHooksTest, TheFloorsSpiritRollsSucceedAtTheirRateFromTheSeededStream)
{
  tobiro::battle::system_t& system = battle_at_difficulty(plain_difficulty);
  system.strata.floor_state_for_change().record = tobiro::data::find_floorinf(battle_kit::floor_plain);
  // The plain floor's youkon chances are 50 and 100 percent, its amounts 2
  // and 5.
  const reward_roll_t sure = rule_hooks()->reward_roll(0, nullptr, true);
  EXPECT_EQ(sure.result, 1);
  EXPECT_EQ(sure.count, 2);
  EXPECT_EQ(rule_hooks()->reward_roll(1, nullptr, true).count, 5) << "a strong enemy's youkon";

  // The same seed gives the same rolls at 50 percent.
  const auto rolls = [&] {
    std::vector<std::int32_t> results;
    for (int i = 0; i < 16; ++i) results.push_back(rule_hooks()->reward_roll(0, nullptr, false).result);
    return results;
  };
  constexpr std::size_t youkon_stream = 3;
  // auto drops the reference, so this is a copy of the stream. Writing it back after the first 16
  // rolls rewinds the stream, and the second 16 must match them one by one.
  const auto saved = tobiro::data::dungeon_section_for_change().stream(youkon_stream);
  const std::vector<std::int32_t> first = rolls();
  tobiro::data::dungeon_section_for_change().stream(youkon_stream) = saved;
  EXPECT_EQ(rolls(), first);
  // Both outcomes have to occur, or a roll that ignored its chance would also repeat itself and
  // pass the comparison above.
  EXPECT_NE(std::count(first.begin(), first.end(), 1), 0);
  EXPECT_NE(std::count(first.begin(), first.end(), 0), 0);
}

TEST_F(BattleHooksTest, AValetCalledByADeviltryLivesOnDpAndLeavesOnceItRunsOut)
{
  tobiro::battle::system_t& system = battle_at_difficulty(plain_difficulty);
  // The entry tells how the valet came: 0 for one that joined, otherwise the id of the deviltry
  // that called it. The unit is entered in the registry and also registered with the system.
  const auto valet = [&](std::int32_t entry, tobiro::horizontal_t<int> at) {
    auto unit = std::make_shared<tobiro::battle::unit::valet_unit_t>(
        tobiro::battle::unit::make_unit_init(&system, serial, seeds,
                                             *tobiro::data::find_unitinf(battle_kit::race_valet), at, 4,
                                             tobiro::battle::type_word_valet),
        entry, tobiro::battle::chain_key_t{});
    system.registry.units()[unit->id] = unit;
    system.register_unit(unit);
    return unit;
  };
  valet(0, {3, 2});
  EXPECT_FALSE(rule_hooks()->any_dp_consumer()) << "a valet that joined costs no DP";
  constexpr std::int32_t deviltry_costing_30 = 570426384;
  auto called = valet(deviltry_costing_30, {4, 2});
  EXPECT_TRUE(rule_hooks()->any_dp_consumer());
  EXPECT_EQ(rule_hooks()->units_leaving_without_dp(), std::vector<std::int32_t>{called->id});

  // The fixture drains 10 DP a turn.
  tobiro::battle::unit::set_party_dp(25.0f);
  // 25 - 10 leaves 15, so nobody has to go.
  const dp_drain_t kept = drain_dp();
  EXPECT_TRUE(kept.valid);
  EXPECT_TRUE(kept.leaving.empty()) << "15 DP left";
  tobiro::battle::unit::set_party_dp(5.0f);
  // 5 - 10 would be -5; the DP stops at 0, and reaching it sends the called valet away. The joined
  // valet is not in the list.
  const dp_drain_t gone = drain_dp();
  EXPECT_EQ(gone.dp, 0);
  EXPECT_EQ(gone.leaving, std::vector<std::int32_t>{called->id});
}

TEST_F(BattleHooksTest, ComputerControlledUnitsStandStillWhileTimeStops)
{
  tobiro::battle::system_t& system = battle_at_difficulty(plain_difficulty);
  auto foe = enemy(system, battle_kit::race_enemy, 1);
  // Asked before time stops, to show that nothing else keeps this foe from acting.
  EXPECT_EQ(use_block_reason(*foe), 0);
  system.conditions().stw = 2;
  EXPECT_EQ(rule_hooks()->npc_stop_count(), 2);
  EXPECT_EQ(use_block_reason(*foe), 6);
  EXPECT_EQ(use_block_reason(*player), 0) << "the player still acts";
}

TEST_F(BattleHooksTest, WithoutABattleTheHooksAnswerAsNoneIsSet)
{
  // The hooks stay installed and have to cope without a running system. The rate falls back to 1,
  // which leaves experience unscaled, and the level to 1; the counts and gains fall back to 0.
  // Even a roll asked to succeed gives nothing.
  tobiro::battle::battle_release();
  EXPECT_EQ(rule_hooks()->npc_stop_count(), 0);
  EXPECT_FLOAT_EQ(rule_hooks()->experience_rate(), 1.0f);
  EXPECT_EQ(rule_hooks()->reference_level(false), 1);
  EXPECT_EQ(rule_hooks()->dp_gain(48), 0);
  EXPECT_EQ(rule_hooks()->reward_roll(0, nullptr, true).result, 0);
  EXPECT_TRUE(rule_hooks()->roster_races().empty());
}

}  // namespace
