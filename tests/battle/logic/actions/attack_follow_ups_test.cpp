/*
 * Runs whole attacks and checks what follows a hit beyond its damage: TP and HP drain, a condition
 * shaken off, calls for reinforcements, splitting, transformation and retaliation. Passives on the
 * user or the target switch each effect on. Results are read from the units, from the order's
 * subjects and from the combatants, where spawns and transformations are left as requests. Party
 * TP is shared state rather than part of a unit, so it is set before each attack that drains it.
 */
#include "battle/logic/actions/attack_follow_ups.h"

#include <algorithm>
#include <array>

#include "battle/logic/actions/attack_world.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/player_unit.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace unit = tobiro::battle::unit;
using tobiro::battle::type_word_player;

using AttackFollowUpTest = AttackFixture;

TEST_F(AttackFollowUpTest, DrainedTpStopsAtZeroAndRunningOutIsAReaction)
{
  // The test world's TP limit is 1.
  struct case_t {
    std::int32_t before;
    std::vector<std::int32_t> reactions;
  };
  // Going from 1 to 0 is running out, reaction 34. Starting at 0 nothing runs out, so no reaction
  // is added.
  for (const case_t& c : {case_t{1, {34}}, case_t{0, {}}}) {
    unit::set_party_tp(c.before);
    auto user = make_unit(race_fighter);
    user->add_passives(drains_4_tp);
    auto player = make_unit(race_reacting, {1, 0}, nullptr, type_word_player);
    const auto run = attack(attack_fixed_10, user, {player});
    EXPECT_EQ(unit::party_tp(), 0) << c.before;
    EXPECT_EQ(run->order.subjects.front()->reactions, c.reactions) << c.before;
    const std::vector<std::string> lines = log_lines(run->order);
    // The line names the full drain of 4, though the party had at most 1 to lose.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("loses 4 TP.") != std::string::npos; }),
              1)
        << c.before;
  }
}

TEST_F(AttackFollowUpTest, TpFallingToTwentyOrTenOrOutIsAReaction)
{
  // Reaction 33 needs a start above 20 or 10 and an end at or below it: 21 to 20 counts, while 20
  // to 11 starts on one limit and stops short of the other. Reaching zero or less gives 34, but
  // not from a start of 0. The value after the drain may be negative.
  const std::array<std::array<std::int32_t, 3>, 7> cases{
      {{25, 18, 33}, {12, 8, 33}, {21, 20, 33}, {3, -1, 34}, {0, -4, 0}, {25, 22, 0}, {20, 11, 0}}};
  for (const auto& [before, after, reaction] : cases) EXPECT_EQ(tp_drain_reaction(before, after), reaction) << before;
}

TEST_F(AttackFollowUpTest, DrainedHpHealsAtLeastOneAndWholeNumbers)
{
  struct case_t {
    int drain;
    double healed;
  };
  // The hit deals 10: 4 percent is 0.4, raised to 1, and 79 percent is 7.9, cut down to 7.
  for (const case_t c : {case_t{drains_4_percent, 1.0}, case_t{drains_79_percent, 7.0}}) {
    auto user = make_unit(race_fighter);
    // Leaves room for healing, since a unit at full HP could not show it.
    user->hp_value = 50.0;
    user->add_passives(c.drain);
    auto target = make_unit(race_fighter, {1, 0});
    const auto run = attack(attack_fixed_10, user, {target});
    EXPECT_EQ(user->hp_value, 50.0 + c.healed) << c.drain;
    ASSERT_TRUE(run->order.user_subject.hp_change);
    EXPECT_EQ(run->order.user_subject.hp_change->delta, c.healed);
  }
}

TEST_F(AttackFollowUpTest, AHitShakesOffCondition19EvenWithoutDamage)
{
  constexpr int shaken_off = 0x24000019;
  auto user = make_unit(race_fighter);
  auto target = make_unit(race_fighter, {1, 0});
  unit::add_condition(*target, shaken_off, 3.0);
  ASSERT_TRUE(target->has_condition(shaken_off));
  // The attack deals no damage, so the hit alone has to remove the condition.
  const auto run = attack(attack_harmless, user, {target});
  EXPECT_EQ(target->hp_value, 100.0);
  EXPECT_FALSE(target->has_condition(shaken_off));
  EXPECT_TRUE(run->targets.front()->status_changed);
}

TEST_F(AttackFollowUpTest, ReinforcementsComeWithTheChanceBetweenTheEntrysHitCounts)
{
  // Hit counts 3 to 5 with chances 0 to 2: halfway, at the fourth hit, the
  // chance is 1.
  struct case_t {
    std::int32_t hits_before;
    bool called;
    std::int32_t hits_after;
  };
  // The current hit is counted first. With 3 before, it is the fourth: (4 - 3) / (5 - 3) x 2 = 1,
  // a certain call that sets the counter back to 0. With 2 before, it is the third, the chance is
  // 0 and the counter stays at 3.
  for (const case_t c : {case_t{3, true, 0}, case_t{2, false, 3}}) {
    auto user = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
    auto target = make_npc(race_fighter, {1, 0});
    target->add_passives(reinforced);
    target->ai_memory().ai_value7 = c.hits_before;
    const auto run = attack(attack_fixed_10, user, {target});
    const auto& request = run->targets.front()->reinforcements;
    ASSERT_EQ(request != nullptr, c.called) << c.hits_before;
    if (request) {
      EXPECT_EQ(request->records, std::vector{tobiro::data::find_unitinf(race_enemy)});
    }
    EXPECT_EQ(target->ai_memory().ai_value7, c.hits_after);
  }
}

TEST_F(AttackFollowUpTest, AHitRequestsASplitOfTwoAndATransformationBelowTheirRatios)
{
  auto user = make_unit(race_fighter);
  auto target = make_unit(race_knocked_out, {1, 0});
  target->add_passives(splits);
  target->add_passives(transforms);
  const auto run = attack(attack_fixed_30, user, {target});
  const combatant_t& struck = *run->targets.front();
  const auto* enemy = tobiro::data::find_unitinf(race_enemy);
  ASSERT_TRUE(struck.split_spawn);
  EXPECT_EQ(struck.split_spawn->records, (std::vector{enemy, enemy}));
  // The hit leaves 70 of 100 HP, a ratio of 0.7, and the share is that ratio divided by 0.9.
  EXPECT_FLOAT_EQ(struck.split_spawn->share, 0.7 / 0.9);
  EXPECT_EQ(struck.transform_into, enemy);

  // A new unit is needed because the first has already lost HP.
  auto light = make_unit(race_knocked_out, {2, 0});
  light->add_passives(splits);
  light->add_passives(transforms);
  const auto slight = attack(attack_one, user, {light});
  EXPECT_FALSE(slight->targets.front()->split_spawn) << "99 of 100 HP is above both ratios";
  EXPECT_EQ(slight->targets.front()->transform_into, nullptr);
}

TEST_F(AttackFollowUpTest, AStruckUnitRetaliatesOnTheUser)
{
  auto user = make_unit(race_fighter);
  auto target = make_unit(race_fighter, {1, 0});
  target->add_passives(retaliates);
  const auto run = attack(attack_fixed_10, user, {target});
  EXPECT_EQ(target->hp_value, 90.0);
  EXPECT_EQ(user->hp_value, 93.0);
  ASSERT_TRUE(run->order.user_subject.hp_change);
  // Retaliation is recorded as a negative change on the user's own subject, the same place where
  // drained HP appears as a positive one.
  EXPECT_EQ(run->order.user_subject.hp_change->delta, -7.0);
}

}  // namespace
