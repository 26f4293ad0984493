/*
 * Tests the actions that change HP and TP, and the AI's estimate of whether a repair is worth
 * using. Most cases mark the target's subject as hit, apply one action built from a small record,
 * and compare the unit's HP or the party's TP with what the order shows as reactions and log
 * lines. The party's TP lies outside the fixture, so a case sets it before acting. The order is
 * emptied between cases, because the checks read its first subject and count its lines.
 */
#include <cmath>
#include <limits>

#include "battle/logic/actions/outcome_kit.h"
#include "battle/logic/actions/ai_estimates.h"
#include "battle/logic/actions/repair_action.h"
#include "battle/logic/actions/tp_actions.h"
#include "battle/logic/actions/vital_values.h"
#include "battle/logic/skill_use.h"
#include "battle/system/battle_system.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/player_unit.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

// A source for repair_record. With a at 1 and b at 0, as in these tests, the amount before
// rounding comes out as c.
constexpr std::int32_t by_level = 28;
constexpr float nan_f = std::numeric_limits<float>::quiet_NaN();

// The kind picks the vital to repair and the source picks what the amount is taken from; a, b and
// c are the real parameters of the formula.
info::skillinf_t repair_record(std::int32_t kind, std::int32_t source, float a, float b, float c)
{
  info::skillinf_t r = info::make_program_skill_record(3);
  r.int_params[0] = kind;
  r.int_params[1] = source;
  r.real_params[0] = a;
  r.real_params[1] = b;
  r.real_params[2] = c;
  return r;
}

info::skillinf_t down_record(std::int32_t selector, float amount)
{
  info::skillinf_t r = info::make_program_skill_record(26);
  r.first_param = selector;
  r.real_params[0] = amount;
  return r;
}

class RepairAndTp : public ActionFixture {
 protected:
  // One action of the record applied to a hit target.
  template <class Action>
  bool apply_once(const info::skillinf_t& record, combatant_t& user, combatant_t& target)
  {
    // The record goes to the action directly, since the fixture's shared use holds a null one. The
    // action lives for this call only, so the record need not outlast it.
    Action action(&order, &user, nullptr, &use, &record, nullptr);
    return action.apply(subject_in(order, *target.unit), target);
  }

  // Has to run before apply_once, which looks up the subject of the same unit in the same order
  // and so meets the state 2 set here.
  act::subject_t& hit_subject(const unit::unit_t& unit)
  {
    act::subject_t& s = subject_in(order, unit);
    s.state = 2;
    return s;
  }

  act::action_t order;
  skill_use_t use{nullptr, 0, {}, false};
};

TEST_F(RepairAndTp, RepairsAreWholeAmountsOfAtLeastOneButTheMaximumFillsUntruncated)
{
  struct case_t {
    std::int32_t source;
    float factor;
    bool applied;
    double hp_after;
  };
  // From 50 HP, 0.4 is lifted to 1 and gives 51, and 7.9 is cut to 7 and gives 57. With
  // vital_maximum the amount is the combatant's max_hp of 120.5, added with its fraction: 170.5.
  // That value is above 120.5, so max_hp serves here as the amount and not as a ceiling. NaN and
  // infinity make apply answer false and leave the HP alone.
  const float infinite = std::numeric_limits<float>::infinity();
  for (const case_t c : {case_t{by_level, 0.4f, true, 51.0},
                         {by_level, 7.9f, true, 57.0},
                         {vital_maximum, 1.0f, true, 170.5},
                         {by_level, nan_f, false, 50.0},
                         {by_level, infinite, false, 50.0}}) {
    order = {};
    auto user_unit = make_unit(race_enemy);
    auto target_unit = make_unit(race_enemy);
    target_unit->hp_value = 50.0;
    combatant_t user(user_unit), target(target_unit);
    target.max_hp = 120.5;
    hit_subject(*target_unit);
    const info::skillinf_t record = repair_record(vital_hp, c.source, 1.0f, 0.0f, c.factor);
    EXPECT_EQ(apply_once<repair_t>(record, user, target), c.applied) << c.factor;
    EXPECT_EQ(target_unit->hp_value, c.hp_after) << c.factor;
    EXPECT_EQ(order.subjects.front()->hp_change.has_value(), c.applied)
        << "a formula without a finite amount shows nothing";
  }
}

TEST_F(RepairAndTp, ATpRepairOfThePlayerShowsOnlyItsTpLine)
{
  const tuned_config_t config = roomy_tp_config();
  // TP goes from 3 to 8. MP is set as well, yet the single line expected below is the one about
  // TP.
  unit::set_party_tp(3);
  unit::set_party_mp(4);
  auto player = make_unit(race_player, {0, 0}, nullptr, type_word_player);
  combatant_t user(player), target(player);
  hit_subject(*player);
  ASSERT_TRUE(apply_once<repair_t>(repair_record(vital_tp, by_level, 1.0f, 0.0f, 5.0f), user, target));
  EXPECT_EQ(unit::party_tp_raw(), 8);
  const std::vector<std::string> lines = log_texts(order, 4);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("gains 5 TP"), std::string::npos) << lines[0];
}

TEST_F(RepairAndTp, ARepairTheTargetTurnsAgainstItselfHurtsAndShowsTheFall)
{
  auto user_unit = make_unit(race_enemy);
  auto target_unit = make_unit(race_actor);  // its record collects reactions
  target_unit->add_passives(passive_hp_100);
  target_unit->hp_value = 30.0;
  // give_passive_entry passes on the address of the record it gets, so this has to be a named
  // local that lives as long as the unit is used; a temporary would leave a dangling pointer.
  const info::passiveinf_t turned = [] {
    // The addend of -1 turns the repair round: 15 points that would heal take the target from 30
    // HP to 15.
    info::passiveinf_t p = passive_entry(45, 0x008, -1.0f);
    p.target2 = 0x008;
    return p;
  }();
  give_passive_entry(*target_unit, turned);
  combatant_t user(user_unit), target(target_unit);
  target.max_hp = 100.0;
  hit_subject(*target_unit);
  order.flags = 1;
  info::skillinf_t record = repair_record(vital_hp, by_level, 1.0f, 0.0f, 15.0f);
  record.flags84 |= 0x80;  // a category the passive's mask holds back
  ASSERT_TRUE(repair_blocked_by_passive45(record, *user_unit, *target_unit));
  ASSERT_TRUE(apply_once<repair_t>(record, user, target));
  EXPECT_EQ(target_unit->hp_value, 15.0);
  EXPECT_EQ(order.subjects.front()->reactions, (std::vector<std::int32_t>{12, 15}));
  ASSERT_EQ(log_texts(order, 4).size(), 1u);
  EXPECT_NE(log_texts(order, 4).at(0).find("takes 15 damage"), std::string::npos);

  record.flags84 &= ~0x80;
  EXPECT_FALSE(repair_blocked_by_passive45(record, *user_unit, *target_unit)) << "a record the mask lets pass";
}

// A state of the AI's extra stream whose first chance draw lies in
// [low, high).
Xorshift::xorshift_t<64> stream_drawing_between(double low, double high)
{
  // Tries one seed after another until the first draw fits. The test draw is made on a copy, so
  // the returned stream still has that draw ahead of it. The multiplier is odd, so a counter that
  // is not zero never gives a zero state, from which a xorshift could not move. An empty range
  // would loop without end, and a range of width 0.0019 takes some 500 tries on average.
  for (std::uint64_t s = 1;; ++s) {
    Xorshift::xorshift_t<64> g;
    g.set(s * 0x9E3779B97F4A7C15ull);
    Xorshift::xorshift_t<64> copy = g;
    const double u = Xorshift::xorshift64_canonical(copy);
    if (u >= low && u < high) return g;
  }
}

TEST_F(RepairAndTp, TheAiWeighsARepairByHowEmptyTheTargetIs)
{
  const tuned_config_t config = roomy_tp_config();
  const info::skillinf_t record = repair_record(vital_hp, by_level, 1.0f, 0.0f, 1.0f);
  auto actor = make_unit(race_enemy);
  auto candidate = make_unit(race_fighter);  // maximum HP 300
  actor->ai = make_ai_memory(actor->stream, actor->type_word());
  // The chance is the missing share of HP raised to 1.5. At 270 of 300 HP a tenth is missing, so p
  // is about 0.0316: a draw just below it works and one just above fails. At 0 HP the chance is 1,
  // and even a draw of 0.98 works.
  const double p = std::pow(0.1, 1.5);
  struct case_t {
    double hp;
    double draw_low, draw_high;
    std::int32_t answer;
  };
  for (const case_t c : {case_t{270.0, p - 0.002, p - 0.0001, estimate_works},
                         {270.0, p + 0.0001, p + 0.002, estimate_fails},
                         {0.0, 0.98, 0.99, estimate_works}}) {
    candidate->hp_value = c.hp;
    actor->ai->extra_rng = std::make_unique<generator_t>(stream_drawing_between(c.draw_low, c.draw_high));
    EXPECT_EQ(estimate_repair(*actor, *candidate, record, 0), c.answer) << c.hp << " " << c.draw_low;
  }
  candidate->hp_value = 285.0;
  // Without a stream in place, a draw would have to make one, so a pointer that is still null
  // proves that 285 of 300 HP is turned down before any chance is drawn.
  actor->ai->extra_rng.reset();
  EXPECT_EQ(estimate_repair(*actor, *candidate, record, 0), estimate_fails);
  EXPECT_FALSE(actor->ai->extra_rng) << "95 percent is not considered: nothing drawn";
  candidate->hp_value = 270.0;
  // The answer is ignored, since it now hangs on a stream the test did not choose; only the making
  // of the stream matters.
  estimate_repair(*actor, *candidate, record, 0);
  EXPECT_TRUE(actor->ai->extra_rng) << "made from the unit's stream on first need";
  EXPECT_EQ(estimate_of_kind(3), &estimate_repair);
}

TEST_F(RepairAndTp, ThePlayerGainsTpOnlyFromAUseThatHurtAndNeverFallsBelowZero)
{
  const tuned_config_t config = roomy_tp_config();
  system_t& system = open_battle();
  auto player = make_unit(race_player, {0, 0}, &system, type_word_player);
  system.registry.units()[player->id] = player;
  // The valet is the user and the enemy the only target, so the player has to be known to the
  // registry to be added to the targets.
  system.registry.keep_player(player);
  auto valet = make_unit(race_valet, {1, 0}, &system, type_word_valet);
  auto enemy = make_unit(race_enemy, {2, 0}, &system);
  combatant_t user(valet);
  struct case_t {
    std::int32_t amount;
    double damage;
    std::int32_t tp_before, tp_after;
  };
  // Without damage TP stays at 3 and no line is shown. With damage 3 + 6 gives 9, and 3 - 10 stops
  // at 0 but still adds the player and a line.
  for (const case_t c : {case_t{6, 0.0, 3, 3}, {6, 4.0, 3, 9}, {-10, 4.0, 3, 0}}) {
    order = {};
    unit::set_party_tp(c.tp_before);
    targets_t targets;
    targets.push_back(std::make_unique<combatant_t>(enemy));
    targets.front()->amount = c.damage;
    info::skillinf_t record = info::make_program_skill_record(58);
    record.first_param = c.amount;
    add_tp_t action(&order, &user, nullptr, &use, &record, nullptr);
    action.after_compute(targets, 2);
    EXPECT_EQ(unit::party_tp_raw(), c.tp_after) << c.amount << " " << c.damage;
    EXPECT_EQ(targets.size(), c.damage != 0.0 ? 2u : 1u) << "the player joins the targets";
    EXPECT_EQ(log_texts(order, 4).size(), c.damage != 0.0 ? 1u : 0u);
  }
}

TEST_F(RepairAndTp, LoweringTheTargetsTpShowsWhereItFell)
{
  const tuned_config_t config = roomy_tp_config();
  auto user_unit = make_unit(race_enemy);
  auto player = make_unit(race_actor, {1, 0}, nullptr, type_word_player);  // its record collects reactions
  struct case_t {
    std::int32_t before;
    float amount;
    std::int32_t after;
    std::vector<std::int32_t> reactions;
  };
  // Lowering TP does not stop at zero: 3 - 5 leaves -2 and shows reaction 34. 15 - 10 leaves 5
  // with reaction 33, while 25 - 3 leaves 22 and shows none.
  for (const case_t& c : {case_t{15, 10.0f, 5, {33}}, case_t{25, 3.0f, 22, {}}, case_t{3, 5.0f, -2, {34}}}) {
    order = {};
    unit::set_party_tp(c.before);
    combatant_t user(user_unit), target(player);
    hit_subject(*player);
    ASSERT_TRUE(apply_once<down_mtg_t>(down_record(25, c.amount), user, target));
    EXPECT_EQ(unit::party_tp_raw(), c.after);
    EXPECT_EQ(order.subjects.front()->reactions, c.reactions) << c.before;
    EXPECT_TRUE(target.affected);
  }

  const info::passiveinf_t keeps = passive_entry(142);
  give_passive_entry(*player, keeps);
  order = {};
  unit::set_party_tp(15);
  combatant_t user(user_unit), target(player);
  hit_subject(*player);
  EXPECT_FALSE(apply_once<down_mtg_t>(down_record(25, 10.0f), user, target));
  EXPECT_EQ(unit::party_tp_raw(), 15) << "passive 142 keeps the TP";
}

}  // namespace
}  // namespace tobiro::battle::logic
