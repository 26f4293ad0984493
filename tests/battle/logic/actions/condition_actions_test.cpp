/*
 * Checks the actions that hand out conditions: by chance to a target, as a side effect of an
 * attack, to greedy units, and as answers to bad conditions or to a seizure. Some tests run a
 * complete skill use and inspect the units and the order it leaves. Others build one action by
 * hand around a combatant and an order, so that they can call a single roll or the closing
 * after_compute step with prepared state. Passive records given to the units steer the outcome,
 * and the roll stream is fixed where a draw matters.
 */
#include "battle/logic/actions/condition_actions.h"

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "battle/logic/actions/action_world.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/skill_use.h"
#include "game_data/record_queries.h"
#include "game_data/store/random_draws.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;

constexpr std::int32_t stunned = condition_stunned;  // one passive record, no flags
constexpr std::int32_t ticking = condition_ticking;  // one passive record
constexpr std::int32_t reflected = 0x24000031;       // no passive records; replaced by the two above
constexpr std::uint32_t enemy_word = 0x100;
// NaN means that no chance is set, which differs from 0: without a far chance the near one serves
// distant targets too, while a far chance of 0 leaves them unaffected.
constexpr float unset = std::numeric_limits<float>::quiet_NaN();

info::skillinf_t condition_record(std::int32_t condition, float near_chance, float far_chance)
{
  info::skillinf_t r = info::make_program_skill_record(4);
  r.first_param = condition;
  r.real_params[0] = near_chance;
  r.real_params[1] = far_chance;
  return r;
}

info::passiveinf_t passive_of(std::int32_t kind, std::int32_t value, float class0 = 0.0f, float class1 = 0.0f)
{
  info::passiveinf_t p{};
  p.kind = kind;
  p.target1 = value;
  p.addend = class0;
  p.factor = class1;
  return p;
}

// The unit keeps a pointer to the record, so p has to outlive the unit's use of it. The caches are
// dropped afterwards so that values worked out from the earlier passives are not used again.
void give_passive(test_unit_t& unit, const info::passiveinf_t& p, unsigned count = 1)
{
  unit.passives->emplace(p.kind, std::pair{data::passive_t{p.id, p.variant, &p}, count});
  unit.drop_caches();
}

std::size_t entries_of(const test_unit_t& unit, std::int32_t id)
{
  std::size_t n = 0;
  for (const auto& slot : unit.condition_list.slots) n += slot.entry.id == id ? 1 : 0;
  return n;
}

std::vector<std::u16string> log_lines(const act::action_t& order, std::int32_t variant)
{
  std::vector<std::u16string> lines;
  for (const auto& s : order.suborders)
    if (const auto* line = dynamic_cast<const act::show_log_t*>(s.get()); line && line->variant == variant)
      lines.push_back(line->text);
  return lines;
}

// A roll-stream state whose first draw lies between 0.45 and 0.55.
std::uint32_t state_drawing_a_half()
{
  // The search starts at 1 because an xorshift generator whose state is 0 stays at 0. The value
  // returned is the state before the draw, so a stream set to it yields that draw next.
  for (std::uint32_t s = 1;; ++s) {
    Xorshift::xorshift_t<32> g{s};
    const double u = Xorshift::xorshift32_canonical(g);
    if (u > 0.45 && u < 0.55) return s;
  }
}

class ConditionActions : public ActionFixture {
 protected:
  std::shared_ptr<test_unit_t> unit_at(horizontal_t<int> at, std::uint32_t type_word = enemy_word)
  {
    return make_unit(race_fighter, at, nullptr, type_word);
  }

  std::unique_ptr<use_run_t> use(const info::skillinf_t& record, std::shared_ptr<test_unit_t> user,
                                 std::vector<std::shared_ptr<unit::unit_t>> targets)
  {
    skill_use_t the_use(&record, 0, {}, false);
    return run_skill_use(the_use, std::move(user), targets);
  }
};

TEST_F(ConditionActions, TheNearChanceServesTargetsBesideTheUserAndWhenNoFarChanceIsSet)
{
  struct case_t {
    float near_chance;
    float far_chance;
    bool beside_gets;
    bool distant_gets;
  };
  roll_stream(enemy_word).state = 12345;
  // The beside unit is diagonal to the user at (2, 2), and the distant one is two cells away. A
  // chance of 150 is more than certain and 0 cannot hit, so the outcomes are fixed. In the last
  // row the near chance is unset, and the far chance does not step in for the beside unit.
  for (const case_t& c : {case_t{150.0f, 0.0f, true, false},
                          {150.0f, unset, true, true},
                          {0.0f, 150.0f, false, true},
                          {unset, 150.0f, false, true}}) {
    const auto user = unit_at({2, 2});
    const auto beside = unit_at({3, 3});
    const auto distant = unit_at({4, 2});
    use(condition_record(stunned, c.near_chance, c.far_chance), user, {beside, distant});
    EXPECT_EQ(beside->has_condition(stunned), c.beside_gets) << c.near_chance << " / " << c.far_chance;
    EXPECT_EQ(distant->has_condition(stunned), c.distant_gets) << c.near_chance << " / " << c.far_chance;
  }
  EXPECT_EQ(roll_stream(enemy_word).state, 12345u) << "certain and impossible chances draw nothing";
}

TEST_F(ConditionActions, AUsersChanceFactorRaisesTheChanceByItsExcessOverOne)
{
  const info::skillinf_t record = condition_record(stunned, 0.4f, unset);
  const info::conditioninf_t& condition = *data::find_conditioninf(stunned);
  const info::passiveinf_t factor = passive_of(100, INT_MIN, 1.5f);
  // Aimed at another condition, so it has to be ignored. If it counted, 0.4 * 3 = 1.2 would make
  // the pass without the real factor succeed.
  const info::passiveinf_t other_condition = passive_of(100, ticking, 3.0f);
  const std::uint32_t half = state_drawing_a_half();

  const auto target = unit_at({3, 2});
  for (const bool with_factor : {false, true}) {
    const auto user = unit_at({2, 2});
    give_passive(*user, other_condition);
    // The excess of 1.5 over one is 0.5, so 0.4 grows by 0.4 * 0.5 to 0.6, just above the drawn
    // half.
    if (with_factor) give_passive(*user, factor);
    combatant_t user_part(user);
    combatant_t target_part(target);
    skill_use_t the_use(&record, 0, {}, false);
    act::action_t order;
    std::set<std::int32_t> items;
    auto action = make_action(&order, &user_part, &items, &the_use, &record, nullptr);
    auto* condition_action = dynamic_cast<base_add_condition_t*>(action.get());
    ASSERT_NE(condition_action, nullptr);
    // Set again in each pass because a roll moves the stream on.
    roll_stream(enemy_word).state = half;
    EXPECT_EQ(condition_action->chance_roll(target_part, condition), with_factor ? 0 : -1)
        << "0.4 misses a draw of a half, 0.6 does not";
  }
}

TEST_F(ConditionActions, AWardedTargetsReplacementsGoToTheUserWithOneNoEffectLine)
{
  const auto user = unit_at({2, 2});
  const auto target = unit_at({3, 2});
  const info::passiveinf_t ward = passive_of(101, 0);
  give_passive(*target, ward);
  // The reflected condition is replaced by stunned and ticking, and the ward sends both back to
  // the user. The target's subject is marked no_effect, and the log says so once, not once per
  // replacement.
  const auto run = use(condition_record(reflected, 150.0f, unset), user, {target});

  EXPECT_TRUE(user->has_condition(stunned));
  EXPECT_TRUE(user->has_condition(ticking));
  EXPECT_FALSE(target->has_condition(stunned));
  EXPECT_EQ(log_lines(run->order, 3).size(), 1u) << "one line for the two replacements";
  ASSERT_NE(run->order.find_subject(target->id), nullptr);
  EXPECT_TRUE(run->order.find_subject(target->id)->no_effect);
}

TEST_F(ConditionActions, AnAttackersInflictedConditionIsTriedUpToItsCountAndStopsAtTheFirstSuccess)
{
  info::skillinf_t attack = info::make_program_skill_record(2);
  attack.first_param = 1;  // asks for the inflicted conditions
  struct case_t {
    float chance;
    std::size_t entries;
  };
  for (const case_t& c : {case_t{1.0f, 1u}, {0.0f, 0u}}) {
    const auto user = unit_at({2, 2});
    const auto target = unit_at({3, 2});
    const info::passiveinf_t inflicted = passive_of(2, stunned, 0.0f, c.chance);
    // Three tries are allowed. At chance 1 the first one succeeds and ends the series; at chance 0
    // all of them fail.
    give_passive(*user, inflicted, 3);
    use(attack, user, {target});
    EXPECT_EQ(entries_of(*target, stunned), c.entries) << "chance " << c.chance;
  }
}

TEST_F(ConditionActions, GreedGivesTheFirstDrawnConditionThatTakesHoldAndOnlyToTheGreedy)
{
  info::skillinf_t greed = info::make_program_skill_record(47);
  greed.first_param = INT_MIN;
  greed.int_params[0] = reflected;  // a record, but nothing to add
  // This is the one entry that can take hold, so the result is the same whichever parameter is
  // drawn first.
  greed.int_params[1] = stunned;
  greed.int_params[2] = 0;
  const info::passiveinf_t greedy = passive_of(78, 0);
  const auto user = unit_at({2, 2});
  const auto plain = unit_at({3, 2});
  const auto greedy_unit = unit_at({3, 3});
  give_passive(*greedy_unit, greedy);
  const auto run = use(greed, user, {plain, greedy_unit});
  EXPECT_TRUE(plain->condition_list.empty());
  EXPECT_TRUE(greedy_unit->has_condition(stunned));
  EXPECT_FALSE(greedy_unit->has_condition(reflected));
  EXPECT_TRUE(run->targets[1]->status_changed);
}

TEST_F(ConditionActions, UnitsAnsweringBadConditionsSayOnceWhetherTheyGainedOneOrMore)
{
  const info::passiveinf_t answer_a = passive_of(114, stunned);
  const info::passiveinf_t answer_b = passive_of(114, ticking);
  const auto user = unit_at({2, 2});
  const auto target = unit_at({3, 2});
  for (const auto& unit : {user, target}) {
    give_passive(*unit, answer_a);
    give_passive(*unit, answer_b);
  }
  combatant_t user_part(user);
  targets_t targets;
  targets.push_back(std::make_unique<combatant_t>(target));
  // Set by hand in place of a full run: the user counts one bad condition and the target two, so
  // each wording of the log line is due once.
  user_part.lowest_bad_condition = targets[0]->lowest_bad_condition = stunned;
  user_part.bad_condition_count = 1;
  targets[0]->bad_condition_count = 2;
  skill_use_t the_use(&synthetic_skill_record(effect_kind_bad_condition), 0, {}, false);
  act::action_t order;
  std::set<std::int32_t> items;
  auto action = make_bad_condition_action(&order, &user_part, &items, &the_use, nullptr);
  // Casting to a reference throws std::bad_cast if the action lacks this step, so the test fails
  // instead of passing over it.
  dynamic_cast<has_global_after_compute_t&>(*action).after_compute(targets, 2);

  const std::vector<std::u16string> lines = log_lines(order, 4);
  std::size_t one = 0, more = 0;
  for (const std::u16string& line : lines) {
    // Other lines can share this variant, so the count is limited to the wording of the answer
    // itself.
    if (line.find(u"shrugs off") == std::u16string::npos) continue;
    (line.find(u"and more") == std::u16string::npos ? one : more) += 1;
  }
  EXPECT_EQ(one, 1u);
  EXPECT_EQ(more, 1u);
  EXPECT_TRUE(user->has_condition(ticking));
  EXPECT_TRUE(target->has_condition(stunned));
  EXPECT_NE(order.find_subject(target->id), nullptr);
}

TEST_F(ConditionActions, AUserThatSeizedAUnitGainsItsHoldAnswersAndShowsThem)
{
  const info::passiveinf_t answer = passive_of(120, stunned);
  for (const bool seized : {false, true}) {
    const auto user = unit_at({2, 2});
    give_passive(*user, answer);
    combatant_t user_part(user);
    // The flag alone decides: the target list stays empty in both passes, and the action learns of
    // the seizure from the user's part.
    user_part.hold_granted = seized;
    targets_t targets;
    skill_use_t the_use(&synthetic_skill_record(effect_kind_hug_condition), 0, {}, false);
    act::action_t order;
    std::set<std::int32_t> items;
    auto action = make_hug_condition_action(&order, &user_part, &items, &the_use, nullptr);
    dynamic_cast<has_global_after_compute_t&>(*action).after_compute(targets, 2);
    EXPECT_EQ(user->has_condition(stunned), seized);
    const act::subject_t* subject = order.find_subject(user->id);
    // A missing subject counts as not hit, so the pass without a seizure accepts either no subject
    // or one in another state.
    EXPECT_EQ(subject && subject->state == 2, seized) << "the user's subject counts as hit";
  }
}

}  // namespace
}  // namespace tobiro::battle::logic
