/*
 * Checks how one use of an attack skill becomes hits, HP changes, marks and log lines. Most tests
 * set up a user and targets, send the skill through the fixture's attack() and then read both the
 * units' HP and the order that the run filled. Where a test needs several hits of one use, an
 * altered record or the bare hit decision, it builds attack_t by hand, and passes it to
 * run_action_protocol if the blow has to land. State 2 in a subject goes with a hit and state 0
 * with a miss. The expected amounts count on the fixture's difficulty, whose damage factor is 1.
 */
#include "battle/logic/actions/attack_action.h"

#include <algorithm>
#include <cmath>

#include "battle/act/value_change.h"
#include "battle/logic/actions/attack_world.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/enemy_unit.h"
#include "game_data/next_double.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/value_tables.h"

namespace {

using namespace tobiro::battle::logic;
using namespace battle_kit;
namespace act = tobiro::battle::act;
using tobiro::battle::type_word_player;
using tobiro::battle::type_word_valet;

using AttackTest = AttackFixture;

// The skill misses at 100 % and the target carries the repelling, evading and covering passives
// together, so state 2 shows that a certain kill passes over all four. The blow is not the
// target's HP but the largest double below its maximum plus one.
TEST_F(AttackTest, ACertainKillHitsWhateverTheMissChanceAndThePassivesAndLeavesJustUnderOneAboveTheMaximum)
{
  auto user = make_unit(race_fighter);
  auto target = make_unit(race_120, {1, 0});
  target->hp_value = 120.0;
  for (const int p : {repels, evades, covers}) target->add_passives(p);
  const auto run = attack(attack_certain, user, {target});
  const act::subject_t& subject = *run->order.subjects.front();
  EXPECT_EQ(subject.state, 2);
  ASSERT_TRUE(subject.hp_change);
  // With a maximum of 120 the amount is one step below 121. Cut to a whole number it reads 120,
  // which is what the log line prints.
  EXPECT_EQ(subject.hp_change->delta, -tobiro::data::next_double_down(121.0));
  EXPECT_EQ(log_lines(run->order), std::vector<std::string>{"[ff8000][] takes 120 damage.[]"});
}

// Three attack_t share one order, one use and one record, and go through the protocol as one list
// of actions. The HP goes 100, 90, 80, 70, yet the subject keeps a single change: old value 100,
// new value 70, delta -30.
TEST_F(AttackTest, ThreeHitsOfOneUseShowAsOneChangeFromTheHpBeforeTheFirst)
{
  auto user = make_unit(race_fighter);
  auto target = make_unit(race_fighter, {1, 0});
  target->hp_value = 100.0;
  const tobiro::info::skillinf_t& record = *tobiro::data::find_skillinf(attack_fixed_10);
  skill_use_t use(&record, 0, {}, false);
  act::action_t order;
  combatant_t user_part(user);
  targets_t targets;
  targets.push_back(std::make_unique<combatant_t>(target));
  action_list_t actions;
  // The list owns the attacks, but they hold plain pointers to the order, the user part, the use
  // and the record, so these must outlive the run of the protocol.
  for (int hit = 0; hit < 3; ++hit)
    actions.push_back(std::make_unique<attack_t>(&order, &user_part, nullptr, &use, &record, nullptr));
  target_gate_t gate;
  run_action_protocol(order, actions, user_part, targets, gate);
  EXPECT_EQ(target->hp_value, 70.0);
  const act::subject_t& subject = *order.subjects.front();
  ASSERT_TRUE(subject.hp_change);
  EXPECT_EQ(subject.hp_change->old_value, 100.0) << "the HP before the first hit";
  EXPECT_EQ(subject.hp_change->new_value, 70.0);
  EXPECT_EQ(subject.hp_change->delta, -30.0);
  EXPECT_EQ(act::hp_popups(&*subject.hp_change, 0.0).now, -30.0) << "the pop-up shows the whole use";
}

// An attack_t remembers its answer for a unit, so asking again gives the same answer even if the
// unit has changed since. A new attack_t has no such memory and decides from the present HP.
TEST_F(AttackTest, TheHitDecisionIsMadeOncePerTargetUnit)
{
  auto user = make_unit(race_fighter);
  auto target = make_unit(race_fighter, {1, 0});
  combatant_t user_part(user);
  combatant_t target_part(target);
  act::action_t order;
  skill_use_t use(tobiro::data::find_skillinf(attack_fixed_10), 0, {}, false);
  attack_t attack(&order, &user_part, nullptr, &use, use.record, nullptr);
  EXPECT_TRUE(attack.is_hit(target_part));
  // HP below 1 counts as fallen: at 0.5 the old attack still answers true, while the fresh one
  // below answers false.
  target->hp_value = 0.5;
  EXPECT_TRUE(attack.is_hit(target_part)) << "the first answer stands";
  attack_t fresh(&order, &user_part, nullptr, &use, use.record, nullptr);
  EXPECT_FALSE(fresh.is_hit(target_part)) << "a fallen unit is missed";
}

// The skill misses at 100 %, so without a template unit the rows end in state 0. With the template
// the same skill gives state 2 against each of the passives and against none.
TEST_F(AttackTest, AUnitTemplateAttackIgnoresTheMissChanceRepelEvasionAndCover)
{
  struct case_t {
    int passive;
    const tobiro::info::unitinf_t* template_unit;
    std::int32_t state;
  };
  const auto* stand_in = tobiro::data::find_unitinf(race_template);
  for (const case_t c :
       {case_t{repels, stand_in, 2}, case_t{evades, stand_in, 2}, case_t{covers, stand_in, 2}, case_t{0, stand_in, 2},
        case_t{repels, nullptr, 0}, case_t{evades, nullptr, 0}, case_t{0, nullptr, 0}}) {
    auto user = make_unit(race_fighter);
    auto target = make_unit(race_fighter, {1, 0});
    if (c.passive) target->add_passives(c.passive);
    const auto run = attack(attack_missing, user, {target}, c.template_unit);
    EXPECT_EQ(run->order.subjects.front()->state, c.state) << c.passive << " " << (c.template_unit != nullptr);
    // State 0 alone does not tell a repelled blow from an evaded or missed one; the order's repel
    // mark does, and it must stay off when a template unit strikes.
    EXPECT_EQ(run->order.repel_mark, c.passive == repels && !c.template_unit) << c.passive;
  }
}

// With valets beside the target the damage is the sum of their levels, 5 + 7 = 12, and the user's
// own level of 50 is left out. With none beside it the user strikes for 50. The level 100 of the
// far valet would stand out at once if it were added by mistake.
TEST_F(AttackTest, AJointAttackAddsTheValetsNextToTheTargetInsteadOfTheUsersStrike)
{
  struct case_t {
    bool valets_adjacent;
    double expected;
  };
  for (const case_t c : {case_t{true, 12.0}, case_t{false, 50.0}}) {
    auto user = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
    user->level_value = 50;
    auto target = make_unit(race_fighter, {5, 5});
    // An offset of 0 puts the valets at (4, 5) and (6, 6), so a diagonal neighbour of the target
    // at (5, 5) counts too. An offset of 3 moves them to (1, 5) and (9, 6), out of reach.
    const int off = c.valets_adjacent ? 0 : 3;
    auto first = make_unit(race_valet, {4 - off, 5}, nullptr, type_word_valet);
    auto second = make_unit(race_valet, {6 + off, 6}, nullptr, type_word_valet);
    auto far = make_unit(race_valet, {8, 8}, nullptr, type_word_valet);
    first->level_value = 5;
    second->level_value = 7;
    far->level_value = 100;
    const auto run = attack(attack_joint, user, {first, target, second, far});
    EXPECT_EQ(target->hp_value, 100.0 - c.expected) << c.valets_adjacent;
    EXPECT_EQ(user->hp_value, 100.0);
  }
}

// Each warded hit costs the user the damage it meant to deal: three hits of 10 take it from 100 to
// 70, and the struck unit keeps its 100.
TEST_F(AttackTest, AWardedAttackHurtsTheUserAndShowsTheTurnedBackLineOncePerDealer)
{
  auto user = make_unit(race_fighter);
  auto a = make_unit(race_fighter, {1, 0});
  auto b = make_unit(race_fighter, {2, 0});
  a->add_passives(warded);
  b->add_passives(warded);
  // The first target is listed twice on purpose: it turns back two hits, but is noted as a dealer
  // once and gets one line, so two dealers and two lines come from three hits.
  const auto run = attack(attack_fixed_10, user, {a, a, b});
  EXPECT_EQ(user->hp_value, 70.0);
  EXPECT_EQ(a->hp_value, 100.0);
  for (const auto& subject : run->order.subjects) EXPECT_TRUE(subject->turned_back);
  ASSERT_EQ(run->order.turned_back_dealers.size(), 2u);
  EXPECT_EQ(run->order.turned_back_dealers[0].first, a->id);
  const std::vector<std::string> lines = log_lines(run->order);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("was turned back") != std::string::npos; }),
            2);
}

// A hit of 30 on 10 HP would end below zero, but this race stops at 1 HP and the knock-out is
// counted in its AI memory. The second attack then leaves no HP change in the subject at all, not
// even one of zero.
TEST_F(AttackTest, AKnockedOutUnitKeepsOneHpAndIsNotHurtAgain)
{
  auto user = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
  auto target = make_npc(race_knocked_out, {1, 0});
  target->hp_value = 10.0;
  attack(attack_fixed_30, user, {target});
  EXPECT_EQ(target->hp_value, 1.0);
  EXPECT_EQ(target->ai_memory().knockout_depth, 1) << "struck from the player's side";
  const auto again = attack(attack_fixed_30, user, {target});
  EXPECT_EQ(target->hp_value, 1.0);
  EXPECT_FALSE(again->order.subjects.front()->hp_change);
}

// User and target are the same unit here. A blow that would knock it out is dropped whole: the HP
// stays at 10 rather than going to 1, the subject gets the mark, and the knock-out depth stays 0.
TEST_F(AttackTest, AKnockOutUnitThatHurtsItselfKeepsItsHpAndIsMarked)
{
  auto unit = make_npc(race_knocked_out);
  unit->hp_value = 10.0;
  const auto run = attack(attack_fixed_30, unit, {unit});
  EXPECT_EQ(unit->hp_value, 10.0);
  EXPECT_EQ(run->order.subjects.front()->self_ko_mark, 1);
  EXPECT_EQ(unit->ai_memory().knockout_depth, 0);
}

// The target has 200 HP at most, so the line lies at 42. A fall from 50 to 40 crosses it and gives
// 15; a fall from 43 to 42 only reaches it and gives nothing; a fall from 5 to nothing gives 17
// alone, without 15.
TEST_F(AttackTest, FallingToAPinchGivesReaction15OnlyAcrossTheTwentyOnePercentLine)
{
  struct case_t {
    double hp;
    int skill;
    std::vector<std::int32_t> reactions;
  };
  for (const case_t& c :
       {case_t{50.0, attack_fixed_10, {15}}, case_t{43.0, attack_one, {}}, case_t{5.0, attack_fixed_10, {17}}}) {
    auto user = make_unit(race_fighter, {0, 0}, nullptr, type_word_player);
    auto target = make_unit(race_reacting, {1, 0});
    target->hp_value = c.hp;
    const auto run = attack(c.skill, user, {target});
    EXPECT_EQ(run->order.subjects.front()->reactions, c.reactions) << c.hp;
  }
}

// The amount shown has as many nines as the HP has digits: 300 gives 999 and 8 gives 9. The usual
// damage line is missing, since the log must hold exactly the one line of the death.
TEST_F(AttackTest, AnInstantDeathShowsOnlyItsLineAndAllNines)
{
  struct case_t {
    int race;
    double hp;
    std::int32_t shown;
  };
  for (const case_t c : {case_t{race_fighter, 300.0, 999}, case_t{race_8, 8.0, 9}}) {
    auto user = make_unit(race_fighter);
    auto target = make_unit(c.race, {1, 0});
    target->hp_value = c.hp;
    const auto run = attack(attack_death, user, {target});
    const act::subject_t& subject = *run->order.subjects.front();
    EXPECT_TRUE(subject.instant_death);
    ASSERT_TRUE(subject.hp_change);
    // The amount may carry a fraction above the nines, so only its whole part is compared.
    EXPECT_EQ(std::trunc(-subject.hp_change->delta), c.shown) << c.hp;
    EXPECT_LT(-subject.hp_change->delta, c.shown + 1.0);
    EXPECT_EQ(log_lines(run->order), std::vector<std::string>{"Felled at a stroke!"});
  }
}

// A NaN amount must be dropped before it reaches the HP, because any sum with it would be NaN as
// well and no later comparison would hold.
TEST_F(AttackTest, ADamageThatIsNoNumberChangesNothing)
{
  auto user = make_unit(race_fighter);
  auto target = make_unit(race_fighter, {1, 0});
  // The record is copied so that the NaN goes into this test's copy and not into the shared skill
  // table.
  tobiro::info::skillinf_t record = *tobiro::data::find_skillinf(attack_fixed_10);
  record.real_params[1] = std::nanf("");
  skill_use_t use(&record, 0, {}, false);
  act::action_t order;
  combatant_t user_part(user);
  targets_t targets;
  targets.push_back(std::make_unique<combatant_t>(target));
  action_list_t actions;
  actions.push_back(std::make_unique<attack_t>(&order, &user_part, nullptr, &use, &record, nullptr));
  target_gate_t gate;
  run_action_protocol(order, actions, user_part, targets, gate);
  EXPECT_EQ(target->hp_value, 100.0);
  EXPECT_FALSE(order.subjects.front()->hp_change);
}

// Damage has to work on HP that is already above 99999: 150000 - 30 = 149970. A cap applied to the
// new value would pull it down to 99999 instead.
TEST_F(AttackTest, DamageLowersAnEnemyHpOf99999OrMore)
{
  auto user = make_unit(race_fighter);
  auto enemy = std::make_shared<tobiro::battle::unit::enemy_unit_t>(
      tobiro::battle::unit::make_unit_init(nullptr, serial, seeds, *tobiro::data::find_unitinf(race_fighter), {1, 0}, 4,
                                           tobiro::battle::type_word_enemy),
      1);
  enemy->set_hp_within(150000.0, false, 150000.0);
  // Makes sure the high HP was really taken before the attack; otherwise the last check would say
  // nothing about large values.
  ASSERT_EQ(enemy->hp(), 150000.0);
  attack(attack_fixed_30, user, {enemy});
  EXPECT_EQ(enemy->hp(), 149970.0);
}

// A fight is reduced to text, the descriptions of eight orders and the final HP of the three
// units, so that two runs can be compared as a whole.
TEST_F(AttackTest, ASeededFightOfSeveralUsesGivesTheSameTextTwice)
{
  const auto fight = [this](std::uint32_t seed) {
    // Each fight starts from reset data and from serial 1, so that nothing left by the previous
    // fight can change the text. The four seed values, 11 to 14 for seed 11, are written after the
    // reset.
    tobiro::data::reset_all();
    serial = 1;
    for (std::uint32_t i = 0; i < 4; ++i) tobiro::data::set_integer_value(8 + i, static_cast<std::int32_t>(seed + i));
    auto user = make_unit(race_fighter);
    // Half its HP gives the user room to gain from its draining passive, so that the gain can show
    // in the text.
    user->hp_value = 50.0;
    user->add_passives(drains_79_percent);
    auto a = make_unit(race_fighter, {1, 0});
    auto b = make_npc(race_reacting, {2, 0});
    std::vector<std::string> text;
    for (int use = 0; use < 8; ++use) {
      const auto run = attack(attack_chancy, user, {a, b});
      for (const std::string& line : act::describe_order(run->order)) text.push_back(line);
    }
    text.push_back(std::to_string(user->hp_value) + " " + std::to_string(a->hp_value) + " " +
                   std::to_string(b->hp_value));
    return text;
  };
  const std::vector<std::string> first = fight(11);
  EXPECT_EQ(fight(11), first);
  EXPECT_NE(fight(12), first) << "the seed reaches the hit and critical rolls";
}

}  // namespace
