/*
 * Tests how run_action_protocol takes a list of actions over a list of targets. Probe actions
 * write their calls into one shared list, so the tests can compare the exact order: for a target
 * the hit tests come first, then the apply of every action that admits it, and the after phase
 * closes the run. The outcome is read from the order, as one state per subject (0 missed, 2 hit, 1
 * as set by the gate) and one overall result. Other tests check which actions a skill use creates,
 * how a ward is decided, and how the serial counters move.
 */
#include "battle/logic/actions/use_protocol.h"

#include <climits>
#include <string>
#include <vector>

#include "battle/logic/actions/action_world.h"
#include "battle/kit/skill_engine_driver.h"
#include "battle/logic/actions/action_streams.h"
#include "battle/logic/actions/effect_records.h"
#include "battle/logic/actions/make_action.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/condition_edits.h"
#include "game_data/record_queries.h"
#include "game_data/store/random_draws.h"

namespace {

using namespace tobiro::battle::logic;
using battle_kit::ActionFixture;
using tobiro::info::skillinf_t;

using calls_t = std::vector<std::string>;

// A program-made record with the two settings the protocol tests vary. A mask of 0 admits both the
// enemy and the party unit in these tests; hit_test sets one bit with OR, so the other bits of
// that byte keep their values.
skillinf_t record_of(std::int32_t kind, std::int32_t mask = 0, bool hit_test = false)
{
  skillinf_t r = tobiro::info::make_program_skill_record(kind);
  r.target_filter = mask;
  if (hit_test) r.reserved85[0] |= 0x10;
  return r;
}

// Actions that write each call into the test's list.
class probe_t : public action_t {
 public:
  // Hands the base a pointer to r, so the record must outlive the probe; the tests keep their
  // records as locals declared before the action list.
  probe_t(const char* name, calls_t& calls, const skillinf_t& r, bool takes_hold = false)
      : action_t(nullptr, nullptr, nullptr, nullptr, &r, nullptr), name_(name), calls_(calls), takes_hold_(takes_hold)
  {
  }
  bool apply(tobiro::battle::act::subject_t& subject, combatant_t& target) override
  {
    // The state is the one the subject has at this moment, which shows that it was settled before
    // apply ran; a line reads like: a apply 7 state 2.
    calls_.push_back(std::string(name_) + " apply " + std::to_string(target.unit->id) + " state " +
                     std::to_string(subject.state));
    return takes_hold_;
  }

 protected:
  const char* name_;
  calls_t& calls_;
  bool takes_hold_;
};

class hit_probe_t : public probe_t, public has_is_hit_t {
 public:
  hit_probe_t(const char* name, calls_t& calls, const skillinf_t& r, bool answer)
      : probe_t(name, calls, r), answer_(answer)
  {
  }
  bool is_hit(combatant_t&) override
  {
    // Logged before answering, so an expected list without this line proves that the target was
    // not hit-tested.
    calls_.push_back(std::string(name_) + " is_hit");
    return answer_;
  }

 private:
  bool answer_;
};

class before_probe_t : public probe_t, public has_global_before_compute_t {
 public:
  before_probe_t(calls_t& calls, const skillinf_t& r, bool counts, bool answer)
      : probe_t("before", calls, r), counts_(counts), answer_(answer)
  {
  }
  bool before_compute(targets_t&) override { return answer_; }
  bool counts_for_result() const override { return counts_; }

 private:
  bool counts_;
  bool answer_;
};

class after_probe_t : public probe_t, public has_global_after_compute_t {
 public:
  after_probe_t(calls_t& calls, const skillinf_t& r) : probe_t("after", calls, r) {}
  void after_compute(targets_t& targets, std::int32_t reached) override
  {
    // Writes both the number of targets given and the number reached, which differ when a target
    // is admitted by no action.
    calls_.push_back("after " + std::to_string(targets.size()) + " reached " + std::to_string(reached));
  }
};

class turning_gate_t : public target_gate_t {
 public:
  // -1 leaves the target to the protocol's own hit decision; 1 settles its state beforehand.
  std::int32_t engine_state(const combatant_t& target) override { return target.unit->id == turned ? 1 : -1; }
  std::int32_t turned = 0;
};

class ActionProtocolTest : public ActionFixture {
 protected:
  void SetUp() override
  {
    ActionFixture::SetUp();
    user_unit = make_unit(battle_kit::race_enemy, {0, 0});
  }

  // Drives the actions over the targets with the test's user.
  void drive(action_list_t& actions, const std::vector<std::shared_ptr<battle_kit::test_unit_t>>& units,
             target_gate_t* gate = nullptr)
  {
    user = std::make_unique<combatant_t>(user_unit);
    // Appends to the fixture's targets, so a second call in one test would drive the first call's
    // targets again.
    for (const auto& u : units) targets.push_back(std::make_unique<combatant_t>(u));
    target_gate_t none;
    run_action_protocol(order, actions, *user, targets, gate ? *gate : none);
  }

  std::shared_ptr<battle_kit::test_unit_t> user_unit;
  std::unique_ptr<combatant_t> user;
  targets_t targets;
  tobiro::battle::act::action_t order;
  calls_t calls;
};

// Uses first_param as a tag that names a record in the expected lists.
std::vector<std::int32_t> tags_of(const std::vector<const skillinf_t*>& records)
{
  std::vector<std::int32_t> tags;
  for (const skillinf_t* r : records) tags.push_back(r->first_param);
  return tags;
}

TEST_F(ActionProtocolTest, ExtraRecordsFlaggedToRunFirstComeBeforeTheSkillsOwnAndTheOthersAfter)
{
  EXPECT_EQ(tags_of(skill_effect_records(*tobiro::data::find_skillinf(battle_kit::skill_alone))),
            std::vector<std::int32_t>{20});
  // The order is not by tag: 2 and 5 run ahead of 10, while 1 and 3 follow it.
  EXPECT_EQ(tags_of(skill_effect_records(*tobiro::data::find_skillinf(battle_kit::skill_with_extras))),
            (std::vector<std::int32_t>{2, 5, 10, 1, 3}));

  skill_use_t use(tobiro::data::find_skillinf(battle_kit::skill_with_extras), 0, {}, false);
  combatant_t participant(user_unit);
  std::set<std::int32_t> items;
  std::vector<std::int32_t> made;
  for (const auto& action : create_use_actions(order, participant, targets, items, use))
    made.push_back(action->record->first_param);
  EXPECT_EQ(made, (std::vector<std::int32_t>{2, 5, 10, 1})) << "the alternative-skill record makes no action";
}

TEST_F(ActionProtocolTest, TheFactoryMakesNoActionForFreeKindsAndTheEnginesOwnKinds)
{
  combatant_t participant(user_unit);
  for (const std::int32_t kind : {0, 1, 10, 50, 60, 64, 74, 85, 92, -5, INT_MAX}) {
    const skillinf_t r = record_of(kind);
    EXPECT_EQ(make_action(&order, &participant, nullptr, nullptr, &r, nullptr), nullptr) << kind;
  }
  // The counter-check: these kinds do make an action, so a factory that returned null for
  // everything would fail here.
  for (const std::int32_t kind : {24, 65, 3}) {
    const skillinf_t r = record_of(kind);
    EXPECT_NE(make_action(&order, &participant, nullptr, nullptr, &r, nullptr), nullptr) << kind;
  }
}

// The actions a use makes each take their own effect serial; the action
// serial that the use's log lines copy stays as the use found it, so the
// lines of one use (a strike's damage and the fall it causes) share it.
TEST_F(ActionProtocolTest, ActionsTakeEffectSerialsAndLeaveTheLinesSerialAlone)
{
  skill_use_t use(tobiro::data::find_skillinf(battle_kit::skill_with_extras), 0, {}, false);
  combatant_t participant(user_unit);
  std::set<std::int32_t> items;
  // Taken before the actions are created, so that any use of this counter during creation would
  // show below.
  const std::uint32_t lines_serial = take_action_serial();
  const action_list_t actions = create_use_actions(order, participant, targets, items, use);
  ASSERT_EQ(actions.size(), 4u);
  EXPECT_EQ(action_serial, lines_serial);
  for (std::size_t i = 1; i < actions.size(); ++i) EXPECT_EQ(actions[i]->serial, actions[i - 1]->serial + 1);
}

TEST_F(ActionProtocolTest, KindsWithoutAnEffectChangeNothingWhenDriven)
{
  auto target = make_unit(battle_kit::race_enemy, {1, 0});
  target->hp_value = 40.0;
  skill_use_t use(tobiro::data::find_skillinf(battle_kit::skill_with_extras), 0, target, false);
  const auto run = battle_kit::run_skill_use(use, user_unit, {target});
  EXPECT_EQ(target->hp_value, 40.0);
  EXPECT_TRUE(target->condition_ids().empty());
  EXPECT_EQ(target->dir, 4);
  ASSERT_EQ(run->order.subjects.size(), 1u);
  EXPECT_EQ(run->order.subjects[0]->state, 2) << "admitted without a hit test";
  EXPECT_EQ(run->order.result, 2);
  EXPECT_TRUE(run->order.suborders.empty());
}

TEST_F(ActionProtocolTest, OnlyBeforePhasesThatCountForTheResultSetIt)
{
  const skillinf_t r = record_of(2);
  struct case_t {
    bool counts;
    bool answer;
    std::int32_t result;
  };
  // A phase that does not count leaves the result at 0 even when it answers true; one that counts
  // gives 1 for false and 2 for true.
  for (const case_t c : {case_t{false, true, 0}, case_t{true, false, 1}, case_t{true, true, 2}}) {
    tobiro::battle::act::action_t fresh;
    // Starts from a value no case expects, so the 0 of the first case must have been written by
    // the protocol.
    fresh.result = 7;
    action_list_t actions;
    actions.push_back(std::make_unique<before_probe_t>(calls, r, c.counts, c.answer));
    targets_t none;
    combatant_t participant(user_unit);
    target_gate_t gate;
    run_action_protocol(fresh, actions, participant, none, gate);
    EXPECT_EQ(fresh.result, c.result) << c.counts << c.answer;
  }
}

TEST_F(ActionProtocolTest, TheFirstAdmittedActionHitsUnlessAHitTestSaysOtherwise)
{
  auto enemy = make_unit(battle_kit::race_enemy, {1, 0});  // type word 0x100
  auto party = make_unit(battle_kit::race_valet, {2, 0}, nullptr, 0x02);
  const skillinf_t only_enemies = record_of(3, 0x09);  // selects bit 8, admits a match
  const skillinf_t test_enemies_miss = record_of(3, 0x09, true);
  const skillinf_t test_any_plain = record_of(3, 0, true);
  action_list_t actions;
  actions.push_back(std::make_unique<probe_t>("a", calls, only_enemies));
  actions.push_back(std::make_unique<hit_probe_t>("b", calls, test_enemies_miss, false));
  actions.push_back(std::make_unique<probe_t>("c", calls, test_any_plain));
  drive(actions, {enemy, party});
  // b's hit test runs before a's apply although a comes first in the list. b answers false, yet
  // the enemy ends at 2; the party unit is admitted by c alone and gets its 2 from that action.
  EXPECT_EQ(calls, (calls_t{"b is_hit", "a apply " + std::to_string(enemy->id) + " state 2",
                            "b apply " + std::to_string(enemy->id) + " state 2",
                            "c apply " + std::to_string(enemy->id) + " state 2",
                            "c apply " + std::to_string(party->id) + " state 2"}))
      << "a hit test without is_hit hits every target it admits";
  EXPECT_EQ(order.result, 2);
}

TEST_F(ActionProtocolTest, AFailedHitTestMissesAndAnUnadmittedTargetKeepsTheEnginesState)
{
  auto enemy = make_unit(battle_kit::race_enemy, {1, 0});
  auto party = make_unit(battle_kit::race_valet, {2, 0}, nullptr, 0x02);
  auto turned = make_unit(battle_kit::race_enemy, {3, 0});
  const skillinf_t test_enemies = record_of(3, 0x09, true);
  const skillinf_t only_enemies = record_of(3, 0x09);
  action_list_t actions;
  actions.push_back(std::make_unique<hit_probe_t>("miss", calls, test_enemies, false));
  // Admitted after the miss and without a hit test of its own, this action does not lift the enemy
  // from 0 to a hit.
  actions.push_back(std::make_unique<after_probe_t>(calls, only_enemies));
  order.subjects.push_back(make_subject(*party));
  // Entered ahead of the run with a state of its own, so a kept value can be told from a default.
  // The protocol reuses this subject, which is why three targets still make three subjects.
  order.subjects.back()->state = 1;
  turning_gate_t gate;
  gate.turned = turned->id;
  drive(actions, {enemy, party, turned}, &gate);
  ASSERT_EQ(order.subjects.size(), 3u);
  EXPECT_EQ(order.find_subject(party->id)->state, 1) << "no action admits it: its state stays";
  EXPECT_EQ(order.find_subject(enemy->id)->state, 0);
  EXPECT_EQ(order.find_subject(turned->id)->state, 1);
  EXPECT_EQ(order.result, 0);
  // The after phase is given all three targets but counts two as reached: the missed one and the
  // turned-away one both had apply called, the party unit did not.
  EXPECT_EQ(calls, (calls_t{"miss is_hit", "miss apply " + std::to_string(enemy->id) + " state 0",
                            "after apply " + std::to_string(enemy->id) + " state 0",
                            "miss apply " + std::to_string(turned->id) + " state 1",
                            "after apply " + std::to_string(turned->id) + " state 1", "after 3 reached 2"}))
      << "apply runs whatever the state; a turned-away target is not hit-tested";
}

TEST_F(ActionProtocolTest, ATargetTurnsOnceTowardTheUserOfAHostileEffect)
{
  auto target = make_unit(battle_kit::race_enemy, {0, 3});  // south of the user
  target->dir = 4;
  const skillinf_t hostile = record_of(2);
  action_list_t actions;
  actions.push_back(std::make_unique<probe_t>("a", calls, hostile, true));
  actions.push_back(std::make_unique<probe_t>("b", calls, hostile, true));
  user_unit->dir = 2;
  // The user is also a target here, wrapped in a second combatant, so recognising it cannot rest
  // on comparing the wrapper objects.
  drive(actions, {target, user_unit});
  EXPECT_EQ(target->dir, 0) << "north, toward the user";
  EXPECT_EQ(order.find_subject(target->id)->direction, 0);
  EXPECT_EQ(user_unit->dir, 2) << "the user does not turn toward itself";
  EXPECT_EQ(order.find_subject(user_unit->id)->direction, -1);
}

TEST_F(ActionProtocolTest, AWardIsDecidedOncePerTargetAndAction)
{
  skill_use_t use(tobiro::data::find_skillinf(battle_kit::skill_wardable), 0, {}, false);
  combatant_t participant(user_unit);
  // Builds a new action and a new target wrapper for every call, so each call is a fresh decision;
  // times repeats the question on that same action, which must keep its first answer.
  const auto ward_of = [&](std::shared_ptr<battle_kit::test_unit_t> unit, int skill, int times = 1) {
    auto action = make_action(&order, &participant, nullptr, &use, tobiro::data::find_skillinf(skill), nullptr);
    combatant_t target(unit);
    std::int32_t first = action->ward_state(target);
    for (int i = 1; i < times; ++i) EXPECT_EQ(action->ward_state(target), first) << "the same answer each time";
    return first;
  };
  const auto with = [&](int owner) {
    auto unit = make_unit(battle_kit::race_enemy, {1, 0});
    if (owner) unit->add_passives(owner);
    return unit;
  };
  // The stream's state moves with each draw, so an unchanged state proves that no chance was
  // drawn.
  const std::uint32_t ward_before = ward_stream().state;
  EXPECT_EQ(ward_of(with(battle_kit::warded), battle_kit::skill_wardable), 1);
  EXPECT_EQ(ward_of(with(0), battle_kit::skill_wardable), 0);
  EXPECT_EQ(ward_of(with(battle_kit::wards_when_stunned), battle_kit::skill_wardable), 0) << "not stunned";
  EXPECT_EQ(ward_of(with(battle_kit::wards_half), battle_kit::skill_unwardable), 0);
  EXPECT_EQ(ward_stream().state, ward_before) << "no chance drawn so far";

  auto stunned = with(battle_kit::wards_when_stunned);
  tobiro::battle::unit::add_condition(*stunned, battle_kit::stun, 3.0);
  EXPECT_EQ(ward_of(stunned, battle_kit::skill_wardable), 2);
  EXPECT_EQ(ward_stream().state, ward_before) << "a sure ward draws nothing";

  // Draws from a copy to learn the coming value without using it up. A draw of 0.3 would ward (2),
  // one of 0.5 or more would not (0).
  tobiro::Xorshift::xorshift_t<32> copy = ward_stream();
  const std::int32_t expected = 0.5 > tobiro::Xorshift::xorshift32_canonical(copy) ? 2 : 0;
  EXPECT_EQ(ward_of(with(battle_kit::wards_half), battle_kit::skill_wardable, 3), expected);
  EXPECT_EQ(ward_stream().state, copy.state) << "one draw for three questions";

  EXPECT_EQ(ward_of(user_unit, battle_kit::skill_wardable), 0) << "the user never wards its own use";
  // The lambda holds the use by reference, so this change reaches the next action: a warded unit,
  // which gave 1 at the start, now gives 0.
  use.cost_word = 1;
  EXPECT_EQ(ward_of(with(battle_kit::warded), battle_kit::skill_wardable), 0);
}

TEST(ActionSerial, WrapsToOneNeverZero)
{
  // The counter holds the last serial taken, so this start puts the wrap at the second call, where
  // 0 is skipped.
  action_serial = UINT32_MAX - 1;
  EXPECT_EQ(take_action_serial(), UINT32_MAX);
  EXPECT_EQ(take_action_serial(), 1u);
  EXPECT_EQ(take_action_serial(), 2u);
}

}  // namespace
