/*
 * Checks how HP, MP, TP and DP are written to a unit or to the party, and how their changes are
 * recorded for one subject of an action. set_vital does the writing, note_hp_change and
 * note_vital_change fill the subject's record, and survival_guard may raise an HP value that would
 * fall below 1. The party's MP, TP and DP are state shared by its members, so the tests give them
 * known values before they read them back.
 */
#include "battle/logic/actions/vital_values.h"

#include <climits>
#include <cmath>

#include "battle/logic/actions/action_world.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/player_unit.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::ActionFixture;
namespace unit = tobiro::battle::unit;

using VitalValuesTest = ActionFixture;

TEST_F(VitalValuesTest, Passive155KeepsAUnitThatHadOneHpOrMoreAtOneHp)
{
  auto unit = make_unit(battle_kit::race_fighter);
  unit->add_passives(battle_kit::survives);
  combatant_t target(unit);
  struct case_t {
    double before;
    double after;
    double shown_value;
    bool shown;
    std::int32_t down;
  };
  // HP going from 5 to -5 began at 1 or more, so it is held at 1, the marker is shown and nobody
  // is counted as down. HP going from 0.5 to -9.5 began below 1, so the passive does not help:
  // -9.5 stands and down becomes 1.
  for (const case_t c : {case_t{5.0, -5.0, 1.0, true, 0}, case_t{0.5, -9.5, -9.5, false, 1}}) {
    tobiro::battle::act::subject_t subject;
    subject.survival_marker = std::make_unique<tobiro::battle::act::survival_marker_t>();
    note_hp_change(subject, target, c.before, c.after, c.after - c.before);
    ASSERT_TRUE(subject.hp_change) << c.before;
    EXPECT_EQ(subject.hp_change->new_value, c.shown_value) << c.before;
    EXPECT_EQ(subject.hp_change->old_value, c.before);
    EXPECT_EQ(subject.survival_marker->shown, c.shown) << c.before;
    EXPECT_EQ(subject.down, c.down) << c.before;
  }
  // The result is true here, where the guard holds the HP up; the MP, TP and DP writes of the
  // party test give false.
  EXPECT_TRUE(set_vital(target, vital_hp, -5.0));
  EXPECT_EQ(unit->hp_value, 1.0) << "setting HP below 1 guards from 1";
}

TEST_F(VitalValuesTest, WithoutASurvivalPassiveTheGuardChangesNothingAndLooksUpOnce)
{
  auto unit = make_unit(battle_kit::race_fighter);
  combatant_t target(unit);
  double value = -3.0;
  bool shown = false;
  EXPECT_FALSE(survival_guard(target, value, 4.0, shown));
  EXPECT_EQ(value, -3.0);
  EXPECT_FALSE(shown);
  EXPECT_EQ(target.support_race, 0xFFFFFF) << "nothing picked, remembered for the use";
  // NaN equals nothing, not even itself, so an equality check could not confirm it.
  EXPECT_TRUE(std::isnan(target.support_value));
}

TEST_F(VitalValuesTest, SelectorsReadOneBasedStatsExchangeFrom14AndGiveTheDefaultElsewhere)
{
  auto p_unit = make_unit(battle_kit::race_fighter);  // maximum HP 300
  auto q_unit = make_unit(battle_kit::race_fighter);
  p_unit->level_value = 7;
  combatant_t p(p_unit);
  combatant_t q(q_unit);
  // Selector n reads stats[n - 1] plus extra[n - 1]: selector 2 gives 11 + 2 = 13.
  p.stats = {300.0, 11.0, 21.0, 31.0};
  p.extra = {1.0, 2.0, 3.0, 4.0};
  q.stats = {300.0, 50.0, 60.0, 70.0};
  q.extra = {};
  p.max_hp = 280.0;
  // Selector 6 is the maximum HP and 28 the level. From 14 on, 13 is taken off and the two
  // combatants change places: 15 reads q's second stat, 50, and 19 reads q's maximum HP. 27 would
  // lead to 14 again and gets the default, as do 0, negative numbers and both integer limits. 13
  // and 9 name stats left unset, which read as 0 and not as the default.
  const std::pair<std::int32_t, double> cases[] = {{1, 301.0}, {2, 13.0},  {3, 24.0},  {4, 35.0},       {6, 280.0},
                                                   {28, 7.0},  {15, 50.0}, {17, 70.0}, {19, 300.0},     {27, -1.0},
                                                   {0, -1.0},  {-3, -1.0}, {29, -1.0}, {INT_MAX, -1.0}, {INT_MIN, -1.0},
                                                   {13, 0.0},  {9, 0.0}};
  for (const auto& [selector, expected] : cases) EXPECT_EQ(stat_value(p, q, selector, -1.0), expected) << selector;
}

TEST_F(VitalValuesTest, PartyValuesFollowTheUnitsClass)
{
  auto valet = make_unit(battle_kit::race_valet, {0, 0}, nullptr, tobiro::battle::type_word_valet);
  auto player = make_unit(battle_kit::race_player, {1, 0}, nullptr, tobiro::battle::type_word_player);
  auto enemy = make_unit(battle_kit::race_enemy);
  combatant_t as_valet(valet), as_player(player), as_enemy(enemy);
  unit::set_party_mp(5);
  unit::set_party_tp(5);
  unit::set_party_dp(5.0f);

  // The result is false whether the write took effect or was ignored, so the party's raw value has
  // to be read to tell the two apart.
  EXPECT_FALSE(set_vital(as_valet, vital_mp, 40.0));
  EXPECT_EQ(unit::party_mp_raw(), 5) << "a valet has no MP";
  EXPECT_FALSE(set_vital(as_valet, vital_tp, 9.7));
  EXPECT_EQ(unit::party_tp_raw(), 9) << "a valet's TP is the party's";
  EXPECT_FALSE(set_vital(as_enemy, vital_tp, 2.0));
  EXPECT_EQ(unit::party_tp_raw(), 9);
  EXPECT_FALSE(set_vital(as_player, vital_mp, 12.0));
  EXPECT_EQ(unit::party_mp_raw(), 12);
  EXPECT_FALSE(set_vital(as_player, vital_dp, 2.5));
  EXPECT_EQ(unit::party_dp_raw(), 2.5f);
  EXPECT_FALSE(set_vital(as_player, 99, 2.5));
}

TEST_F(VitalValuesTest, ChangesOfOneVitalKeepTheFirstValueBeforeTheLastAfterAndTheSum)
{
  auto player = make_unit(battle_kit::race_player, {0, 0}, nullptr, tobiro::battle::type_word_player);
  combatant_t target(player);
  tobiro::battle::act::subject_t subject;
  // The value after comes before the value before here, the reverse of note_hp_change.
  note_vital_change(subject, target, vital_mp, 8.0, 10.0, -2.0, false);
  note_vital_change(subject, target, vital_mp, 5.9, 8.0, -2.1, false);
  note_vital_change(subject, target, vital_tp, 3.0, 1.0, 2.0, false);
  ASSERT_TRUE(subject.vitals);
  // The second note leaves before at 10, replaces after with 5.9 cut to 5, and adds -2.1 cut to -2
  // to the earlier -2.
  EXPECT_EQ(subject.vitals->mp.before, 10);
  EXPECT_EQ(subject.vitals->mp.after, 5);
  EXPECT_EQ(subject.vitals->mp.sum, -4) << "each delta truncated";
  EXPECT_EQ(subject.vitals->mp.maximum, unit::party_max_mp());
  EXPECT_EQ(subject.vitals->tp.before, 1);
  EXPECT_EQ(subject.vitals->dp.before, INT_MIN) << "untouched";
  EXPECT_FALSE(subject.hp_change);

  tobiro::battle::act::subject_t other;
  note_vital_change(other, target, 99, 1.0, 0.0, 1.0, false);
  EXPECT_FALSE(other.vitals) << "no record for a kind that is no vital value";
}

}  // namespace
