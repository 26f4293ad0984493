/*
 * Checks the numbers a unit derives from its record, level and passives: base and final stats, the
 * attack in use and the chance of a capture. Stats and the attack source are cached. The tests
 * call drop_caches after a level change where the attack is concerned, while changes to the type
 * word or to passive 94 have to be noticed by the next query itself. The capture chance is a plain
 * function of a record, the attempt and HP, but it also looks at the stored valets.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "battle/unit/unit_world.h"
#include "game_data/records/unit_records.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/valet_section.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

using UnitStats = UnitFixture;

TEST_F(UnitStats, WithoutFlagsOrGrowthTheCoefficientsHoldAtEveryLevel)
{
  const auto u = make_unit(race_fighter);
  for (std::int32_t level : {1, 50}) {
    u->level_value = level;
    EXPECT_EQ(u->stats(), (stats_t{300, 10, 20, 30})) << level;
  }
}

TEST_F(UnitStats, FlagAScalesMaximumHpByTheLevelAndTheCacheFollowsTheTypeWord)
{
  const auto u = make_unit(race_fighter);
  u->level_value = 20;
  EXPECT_EQ(u->stats()[0], 300.0);
  // The type word is changed without dropping the caches, and the maximum HP still moves from 300
  // to 300 * 1.2 = 360. The other stat checked stays at 10.
  u->set_type_word(u->type_word() | 0x04);
  EXPECT_DOUBLE_EQ(u->stats()[0], 360.0);
  EXPECT_EQ(u->stats()[1], 10.0);
}

TEST_F(UnitStats, FinalStatsAddPassiveBonusesAndKeepMaximumHpAtLeastOne)
{
  EXPECT_EQ(make_unit(race_hollow)->final_stats()[0], 1.0);
  const auto u = make_unit(race_fighter);
  u->add_passives(passive_1_third);
  // The passive gives a tenth of the stat plus 5: 20 + 2 + 5 = 27.
  EXPECT_NEAR(u->final_stats()[2], 20 + 0.1 * 20 + 5, 1e-5);
  stats_t bonus;
  // The bonus is worked out from the stats passed in and not from the unit's own: 0.1 * 40 + 5 =
  // 9.
  u->stat_bonuses(bonus, {0, 0, 40, 0});
  EXPECT_FLOAT_EQ(float(bonus[2]), 9.0f);
  EXPECT_EQ(bonus[0], 0.0);
}

TEST_F(UnitStats, TheAttackComesFromPassive94ElseFromTheMasterTableByLevel)
{
  const auto u = make_unit(race_fighter);
  struct case_t {
    std::int32_t level;
    std::int32_t skill;
    std::int32_t attack_id;
  };
  // At level 20 neither skill applies, so the skill is 0 and a fixed attack id stands in.
  // Otherwise the attack id is the skill id plus one.
  for (const case_t& c : {case_t{1, skill_a, skill_a + 1}, {10, skill_b, skill_b + 1}, {20, 0, 0x22000001}}) {
    u->level_value = c.level;
    u->drop_caches();
    EXPECT_EQ(u->attack_source().skill_id, c.skill) << c.level;
    EXPECT_EQ(u->attack_source().attack_id, c.attack_id) << c.level;
  }
  u->add_passives(passives_94);
  EXPECT_EQ(u->attack_source().skill_id, skill_strike) << "the first non-zero value";
  u->passives->clear();
  EXPECT_EQ(u->attack_source().skill_id, 0) << "losing passive 94 rebuilds the source";
}

TEST_F(UnitStats, TheAttackDescriptionFollowsTheSkillRecord)
{
  const auto u = make_unit(race_fighter);
  u->level_value = 10;
  // Starts at -1 so that the 0 expected below shows that attack_info wrote it.
  std::int32_t value = -1;
  attack_description_t d = u->attack_info(value);
  EXPECT_TRUE(d.flag) << "skill B's record has the flag";
  EXPECT_EQ(d.attack_id, skill_b + 1);
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(d.params.empty());

  u->level_value = 20;
  u->drop_caches();
  d = u->attack_description();
  EXPECT_TRUE(d.flag);
  EXPECT_EQ(d.attack_id, 0x220000F1) << "no skill: the bare attack";
  EXPECT_TRUE(d.last);

  u->add_passives(passives_94);
  u->add_passives(passive_86);
  d = u->attack_description();
  EXPECT_FALSE(d.flag);
  EXPECT_EQ(d.attack_id, skill_strike + 1);
  ASSERT_EQ(d.params.size(), 1u) << "the strike takes passive-86 parameters";
  EXPECT_EQ(d.params.begin()->first->target1, 7);
}

// Packs the rule bytes in the order capture_chance reads them: the number of attempts, the chances
// at the first and last attempt, then the factors at full and at pinch HP.
info::captureinf_t capture(std::int32_t n, float c1, float cn, float full, float pinch)
{
  info::captureinf_t r{};
  r.id = 1;
  r.result_id = race_valet;
  std::memcpy(r.rules, &n, 4);
  const float floats[4] = {c1, cn, full, pinch};
  std::memcpy(r.rules + 4, floats, sizeof floats);
  return r;
}

TEST_F(UnitStats, CaptureChanceRisesWithAttemptsAndFallsWithHp)
{
  const info::captureinf_t record = capture(5, 0.1f, 0.5f, 0.5f, 1.0f);
  // The chance rises evenly from 0.1 at attempt 1 to 0.5 at attempt 5, so attempt 3 gives 0.1 +
  // 0.4 * 2 / 4 = 0.3.
  EXPECT_NEAR(capture_chance(record, 3, 20, 100), 0.3, 1e-6) << "third attempt at pinch HP";
  EXPECT_NEAR(capture_chance(record, 1, 20, 100), 0.1, 1e-6);
  EXPECT_NEAR(capture_chance(record, 9, 20, 100), 0.5, 1e-6) << "limited to the last attempt's chance";
  EXPECT_NEAR(capture_chance(record, 3, 100, 100), 0.3 * 0.5, 1e-6) << "full HP: the full-HP factor";
  // HP 60 is midway between 20, a fifth of the maximum, and 100, so the factor is (0.5 + 1.0) / 2
  // = 0.75.
  EXPECT_NEAR(capture_chance(record, 3, 60, 100), 0.3 * 0.75, 1e-6) << "halfway between the factors";
  // With a single attempt there is no span to divide by, and the last attempt's chance is used.
  EXPECT_NEAR(capture_chance(capture(1, 0.1f, 0.5f, 1.0f, 1.0f), 1, 100, 100), 0.5, 1e-6) << "one attempt";

  // The lookup alone creates the entry, and its presence is what counts: the first attempt now has
  // the last one's chance, 0.5 instead of 0.1.
  data::valet_section_get()[race_valet];
  EXPECT_NEAR(capture_chance(record, 1, 20, 100), 0.5, 1e-6) << "a race among the valets";
}

}  // namespace
}  // namespace tobiro::battle::unit
