/*
 * Runs small probe actions through the action protocol under the use-resolution rules and checks
 * what becomes of each target. A test fills the shared action list, places its targets and calls
 * resolve, which wraps the units as combatants and runs the protocol. The outcome is then read
 * from three places: the subjects in the order, the log the probes write while applying, and the
 * triggers and reactions caught by the recording services. Those services stay installed for the
 * whole life of the fixture. The last test leaves the protocol out and checks the reordering of
 * targets directly.
 */
#include "battle/logic/engine/use_resolution.h"

#include <memory>
#include <string>
#include <vector>

#include "battle/actions/summon_world.h"
#include "battle/logic/engine/use_services.h"
#include "battle/logic/skill_use.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;
using battle_kit::SummonFixture;

// Records the triggers fired and the reactions queued.
class recorded_services_t : public use_services_t {
 public:
  bool fire_trigger(battle::unit::unit_t& unit, std::int32_t, std::string_view label) override
  {
    // Unit id and label are joined into one string, so a single comparison covers who fired, what
    // fired and in which order.
    fired.push_back(std::to_string(unit.id) + " " + std::string(label));
    return true;
  }
  void queue_reaction(const reaction_request_t& request) override
  {
    // The request holds the unit weakly, and a unit that is already gone is not counted.
    if (auto unit = request.reacting.lock()) countered.push_back(unit->id);
  }
  std::vector<std::string> fired;
  std::vector<std::int32_t> countered;
};

// An action that takes hold on every target, damaging it, with or without
// a hit test that misses.
class probe_t : public action_t {
 public:
  probe_t(const info::skillinf_t& r, std::vector<std::string>& applied)
      : action_t(nullptr, nullptr, nullptr, nullptr, &r, nullptr), applied_(applied)
  {
  }
  bool apply(battle::act::subject_t& subject, combatant_t& target) override
  {
    // The state is logged as it stands during the call, so a test can compare it with the state
    // left when the protocol has ended.
    applied_.push_back(std::to_string(target.unit->id) + " state " + std::to_string(subject.state));
    // Reports a loss of ten, from 100 to 90, on the subject only. The unit's own hp_value is left
    // alone, so a test that wants a unit near death sets that itself.
    subject.hp_change = battle::act::hp_change_t{100.0, 90.0, 100.0, -10.0, false};
    return true;
  }

 private:
  std::vector<std::string>& applied_;
};
// Grants the target a bad condition without harming it.
class souring_probe_t final : public action_t {
 public:
  explicit souring_probe_t(const info::skillinf_t& r) : action_t(nullptr, nullptr, nullptr, nullptr, &r, nullptr) {}
  bool apply(battle::act::subject_t&, combatant_t& target) override
  {
    // Only the condition count rises. The subject's hp change is not touched, so no damage is
    // reported.
    ++target.bad_condition_count;
    return true;
  }
};
// Adds a hit test that fails for every target, while apply is inherited and would still report
// success.
class missing_probe_t final : public probe_t, public has_is_hit_t {
 public:
  using probe_t::probe_t;
  bool is_hit(combatant_t&) override { return false; }
};

class UseResolution : public SummonFixture {
 protected:
  void SetUp() override
  {
    SummonFixture::SetUp();
    system = &room();
    user_unit = put(*system, {5, 5}, 0, battle_kit::race_fighter);
  }

  std::shared_ptr<battle_kit::test_unit_t> party_target(int x)
  {
    auto unit = put(*system, {x, 5}, battle::type_word_player, battle_kit::race_fighter);
    // Party targets carry bit 1 of the first flag word; the valets in the last test carry bit 2
    // instead.
    unit->flags[0] |= 1;
    return unit;
  }

  // Runs the actions over the targets under the engine's rules.
  void resolve(skill_use_t& use, const std::vector<std::shared_ptr<battle_kit::test_unit_t>>& units)
  {
    // Combatants are built anew on each call, but the order and the action list are fixture
    // members and keep what an earlier call left in them.
    combatant_t user(user_unit);
    targets_t targets;
    for (const auto& u : units) targets.push_back(std::make_unique<combatant_t>(u));
    use_resolution_t rules(use, record, user, actions, {});
    run_action_protocol(order, actions, user, targets, rules);
  }
  // Only for a unit that was a target in the current order, as the subject found is dereferenced.
  // In these tests 0 is a missed target, 1 one that was applied to but not affected, and 2 an
  // affected one.
  std::int32_t state_of(const battle_kit::test_unit_t& unit) { return order.find_subject(unit.id)->state; }

  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> user_unit;
  info::skillinf_t record = info::make_program_skill_record(2);
  // The same record as above with one more bit set; the probe that carries a hit test is built on
  // it.
  info::skillinf_t hit_tested = [] {
    info::skillinf_t r = info::make_program_skill_record(2);
    r.reserved85[0] |= 0x10;
    return r;
  }();
  action_list_t actions;
  std::vector<std::string> applied;
  battle::act::action_t order;
  recorded_services_t services;
  // Declared after the services it installs: members are destroyed in reverse order, so the
  // installation ends while they still exist.
  scoped_install<use_services_t> installed{use_services(), services};
};

TEST_F(UseResolution, AnEvadingTargetIsMissedAndALaterHitTestsMissLeavesItMissed)
{
  actions.push_back(std::make_unique<probe_t>(record, applied));
  auto evading = party_target(6);
  evading->add_passives(battle_kit::evades_uses);
  auto plain = party_target(7);
  skill_use_t use(&record, 0, {}, true);
  resolve(use, {evading, plain});
  EXPECT_EQ(state_of(*evading), 0) << "missed without a hit test";
  EXPECT_EQ(state_of(*plain), 2);

  // The order is emptied but the first probe stays in the list. The plain target is therefore
  // first taken hold of by that probe and then missed by the second, and the miss decides: 0, not
  // 2.
  order = {};
  actions.push_back(std::make_unique<missing_probe_t>(hit_tested, applied));
  resolve(use, {plain});
  EXPECT_EQ(state_of(*plain), 0);
}

TEST_F(UseResolution, ASuppressedUseStillAppliesButAffectsNobody)
{
  actions.push_back(std::make_unique<probe_t>(record, applied));
  auto target = party_target(6);
  skill_use_t use(&record, 0, {}, true);
  use.suppression_marker = 1;
  resolve(use, {target});
  // The probe did run, once, and saw state 1; the target must still be at 1 afterwards instead of
  // reaching 2.
  EXPECT_EQ(applied, std::vector<std::string>{std::to_string(target->id) + " state 1"});
  EXPECT_EQ(state_of(*target), 1);
  EXPECT_TRUE(order.find_subject(target->id)->forced_out);
  EXPECT_EQ(order.result, 1);
  EXPECT_TRUE(services.countered.empty()) << "a suppressed use raises no counter";
}

TEST_F(UseResolution, ACounterTakesThePlaceOfTheDamageTriggers)
{
  actions.push_back(std::make_unique<probe_t>(record, applied));
  auto countering = party_target(6);
  countering->add_passives(battle_kit::counters);
  auto pinched = party_target(7);
  // With only 2 hit points left, the same reported damage fires the pinch trigger in place of the
  // plain damage one.
  pinched->hp_value = 2.0;
  auto hurt = party_target(8);
  skill_use_t use(&record, 0, {}, true);
  resolve(use, {countering, pinched, hurt});
  // All three targets get the same damage from the probe, yet the countering one appears only here
  // and not among the fired triggers.
  EXPECT_EQ(services.countered, std::vector<std::int32_t>{countering->id});
  EXPECT_EQ(services.fired, (std::vector<std::string>{std::to_string(pinched->id) + " skilled pinch",
                                                      std::to_string(hurt->id) + " skilled damage"}));
}

// A target that gained bad conditions but took no damage fires its
// bad-condition trigger.
TEST_F(UseResolution, ABadConditionWithoutDamageFiresItsOwnTrigger)
{
  actions.push_back(std::make_unique<souring_probe_t>(record));
  auto soured = party_target(6);
  skill_use_t use(&record, 0, {}, true);
  resolve(use, {soured});
  EXPECT_EQ(services.fired, std::vector<std::string>{std::to_string(soured->id) + " skilled bad"});
}

// An attack that asks for it puts the valets first, each group in its
// order; an attack that does not, or another action that does, keeps the
// order. The first attack that asks decides.
TEST_F(UseResolution, AnAttackThatAsksPutsTheValetsFirstKeepingTheirOrder)
{
  const auto valet_at = [&](int x) {
    auto unit = put(*system, {x, 5}, battle::type_word_valet, battle_kit::race_fighter);
    unit->flags[0] |= 2;
    return unit;
  };
  // Party members and valets alternate, so a reordering that broke the order inside a group would
  // show: p1, v1, p2, v2 must become v1, v2, p1, p2.
  const auto p1 = party_target(6), v1 = valet_at(7), p2 = party_target(8), v2 = valet_at(9);
  info::skillinf_t asking = record;
  // Bit 12 of the first parameter is the request. It is set on an attack record and on a record of
  // another kind, where it must have no effect.
  asking.first_param = 1 << 12;
  info::skillinf_t asking_other = info::make_program_skill_record(3);
  asking_other.first_param = 1 << 12;
  struct case_t {
    const char* name;
    std::vector<const info::skillinf_t*> records;
    bool valets_first;
  };
  // The first element names its type so that the list's element type can be deduced; the other
  // braced rows are then converted to it.
  for (const case_t& c : {case_t{"asking attack", {&asking}, true},
                          {"plain attack first, then an asking one", {&record, &asking}, true},
                          {"plain attack", {&record}, false},
                          {"another kind asks", {&asking_other}, false}}) {
    SCOPED_TRACE(c.name);
    actions.clear();
    for (const info::skillinf_t* r : c.records) actions.push_back(std::make_unique<probe_t>(*r, applied));
    targets_t targets;
    for (const auto& u : {p1, v1, p2, v2}) targets.push_back(std::make_unique<combatant_t>(u));
    put_valets_first(actions, targets);
    std::vector<std::int32_t> ids;
    for (const auto& t : targets) ids.push_back(t->unit->id);
    const std::vector<std::int32_t> expected = c.valets_first
                                                   ? std::vector<std::int32_t>{v1->id, v2->id, p1->id, p2->id}
                                                   : std::vector<std::int32_t>{p1->id, v1->id, p2->id, v2->id};
    EXPECT_EQ(ids, expected);
  }
}

}  // namespace
