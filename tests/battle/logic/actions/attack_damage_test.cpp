/*
 * Computes the damage of single strikes and checks its floor, multipliers, critical hits, caps and
 * pierce mark. Tests set stats, HP and passives on the fixture and then call strike(), which
 * builds fresh combatants, use, action and subject and hands them to the damage function. The
 * units persist between strikes, so passives and HP add up over a test, while the subject starts
 * anew each time. Nothing here applies the damage to the target.
 */
#include "battle/logic/actions/attack_damage.h"

#include "battle/logic/actions/attack_world.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/skill_use.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;

// One strike of a record by a fighter on a fighter, the participants'
// stats and HP set by the test.
class AttackDamageTest : public AttackFixture {
 protected:
  void SetUp() override
  {
    AttackFixture::SetUp();
    attacker_unit = make_unit(race_fighter);
    target_unit = make_unit(race_fighter, {1, 0});
  }

  // The objects are kept in members because the strike holds plain pointers to them, and tests
  // read the subject afterwards.
  double strike(int skill, bool with_subject = true, bool* pierce_io = nullptr)
  {
    const std::shared_ptr<tobiro::battle::unit::unit_t> by =
        striker ? striker : std::shared_ptr<tobiro::battle::unit::unit_t>(attacker_unit);
    attacker = std::make_unique<combatant_t>(by);
    target = std::make_unique<combatant_t>(target_unit);
    // Written after the combatants are built, so that the test's numbers replace whatever the
    // units would have given.
    attacker->stats[1] = attack_stat;
    target->stats[2] = defence;
    use = std::make_unique<skill_use_t>(tobiro::data::find_skillinf(skill), 0, std::weak_ptr<tobiro::battle::unit_t>{},
                                        false);
    action = std::make_unique<attack_t>(&order, attacker.get(), nullptr, use.get(), use->record, nullptr);
    source = passive_source_t{nullptr, by.get()};
    subject = act::subject_t{};
    // State 2 is a hit; a critical raises it to 3.
    subject.state = 2;
    strike_t s;
    s.attacker = attacker.get();
    s.source = &source;
    s.target = target.get();
    s.record = use->record;
    s.action = action.get();
    s.subject = with_subject ? &subject : nullptr;
    s.hp_target = target->cap_by_hp();
    bool pierce = false;
    return compute_attack_damage(s, pierce_io ? *pierce_io : pierce);
  }

  std::shared_ptr<test_unit_t> attacker_unit;
  std::shared_ptr<test_unit_t> target_unit;
  // Strikes in place of the attacker when set.
  std::shared_ptr<tobiro::battle::unit::unit_t> striker;
  double attack_stat = 0.0;
  double defence = 0.0;
  act::action_t order;
  act::subject_t subject;
  passive_source_t source;
  std::unique_ptr<combatant_t> attacker;
  std::unique_ptr<combatant_t> target;
  std::unique_ptr<skill_use_t> use;
  std::unique_ptr<attack_t> action;
};

TEST_F(AttackDamageTest, ComputedDamageIsAtLeastOneBeforeTheMultipliers)
{
  attack_stat = 3.0;
  defence = 10.0;
  EXPECT_EQ(strike(attack_computed), 1.0);
  attack_stat = 30.0;
  // These results fit a defence that counts by half: 30 - 10 / 2 = 25, while 3 - 10 / 2 = -2 is
  // raised to 1.
  EXPECT_EQ(strike(attack_computed), 25.0);
}

TEST_F(AttackDamageTest, AResistanceOfFactorZeroGivesZeroAndADifficultyFactorMakesItOne)
{
  attack_stat = 30.0;
  target_unit->add_passives(resists_fighter);
  // Defence is 0 here, so the base is 30 and the factor of zero alone brings it down to 0. With
  // the difficulty set, the same strike ends at 1.
  EXPECT_EQ(strike(attack_computed), 0.0);
  SetScriptVariable("Difficulty", difficulty_spares_player);
  EXPECT_EQ(strike(attack_computed), 1.0);
}

TEST_F(AttackDamageTest, ACriticalSkipsDefenceAndMarksTheSubject)
{
  attack_stat = 30.0;
  defence = 20.0;
  EXPECT_EQ(strike(attack_critical), 30.0);
  EXPECT_EQ(subject.state, 3);
  // Without a subject there is nowhere to mark a critical, so defence counts again: 30 - 20 / 2 =
  // 20. The member subject was still reset by strike(), hence state 2.
  EXPECT_EQ(strike(attack_critical, false), 20.0) << "no subject, no critical";
  EXPECT_EQ(subject.state, 2);
}

TEST_F(AttackDamageTest, TheDifficultyFlagLeavesAPlayerSideTargetJustOverOneHp)
{
  SetScriptVariable("Difficulty", difficulty_spares_player);
  target_unit->set_type_word(tobiro::battle::type_word_valet);
  target_unit->hp_value = 10.0;
  const double d = strike(attack_fixed_30);
  // The constant is the next double above 1. Doubles near 9 are about 1.8e-15 apart, so the
  // difference rounds to 9 and the target keeps exactly 1 HP, which is why the next check allows
  // equality.
  EXPECT_EQ(d, 10.0 - 1.0000000000000002);
  EXPECT_GE(10.0 - d, 1.0) << "the target stays up";
  target_unit->set_type_word(tobiro::battle::type_word_enemy);
  // The difficulty factor is 1.5 here: 30 x 1.5 = 45, with no cap although the target has 10 HP.
  EXPECT_EQ(strike(attack_fixed_30), 45.0) << "the other side takes the factor";
}

TEST_F(AttackDamageTest, PowerWithoutPassive37DealsTheRawBaseAndNeverKills)
{
  attack_stat = 40.0;
  target_unit->hp_value = 100.0;
  EXPECT_EQ(strike(attack_gated), 40.0) << "no power factor, addend or final factor";
  target_unit->hp_value = 30.0;
  // The raw 40 would kill a target with 30 HP, so the cap applies even without the difficulty
  // flag.
  EXPECT_EQ(strike(attack_gated), 30.0 - 1.0000000000000002);
  attacker_unit->add_passives(powers);
  target_unit->hp_value = 100.0;
  EXPECT_EQ(strike(attack_gated), 17.0) << "(3 x 40 + 50) x 0.1";
}

TEST_F(AttackDamageTest, Passive79CountsWhileTheStrikersOwnBattleMemoryDetects)
{
  // Static because the npc's passive keeps a pointer to this record.
  static const tobiro::info::passiveinf_t detecting = [] {
    tobiro::info::passiveinf_t record{};
    record.id = 9079;
    record.kind = 79;
    record.addend = 0.5f;
    return record;
  }();
  attack_stat = 30.0;
  const auto npc = make_npc(race_fighter);
  npc->passives->emplace(79, std::pair{tobiro::data::passive_t{9079, 0, &detecting}, 1u});
  // The passive was put straight into the map, so cached values have to be dropped before the
  // strike reads it.
  npc->drop_caches();
  striker = npc;
  const double unseen = strike(attack_computed);
  // The value 1 means detected. At -1 the damage has to return to what it was before the memory
  // was touched, so the bonus follows the current state.
  npc->ai_memory().tri_value = 1;
  EXPECT_GT(strike(attack_computed), unseen) << "an npc's detection is in its AI memory";
  npc->ai_memory().tri_value = -1;
  EXPECT_EQ(strike(attack_computed), unseen);
}

TEST_F(AttackDamageTest, OnlyComputedStrikesWriteThePierceMark)
{
  struct case_t {
    int skill;
    bool before;
    bool after;
  };
  // Fixed and certain attacks leave the mark as it came in, so the caller has to initialize it. A
  // computed strike overwrites it both ways: attack_computed clears a set mark and attack_chancy
  // sets a clear one.
  for (const case_t c :
       {case_t{attack_fixed_30, true, true}, case_t{attack_fixed_30, false, false}, case_t{attack_certain, true, true},
        case_t{attack_computed, true, false}, case_t{attack_chancy, false, true}}) {
    bool pierce = c.before;
    strike(c.skill, true, &pierce);
    EXPECT_EQ(pierce, c.after) << c.skill;
  }
}

}  // namespace
