/*
 * Runs the resolution rules over probe actions and checks how each target ends up and what the
 * outcome sets off. The fixture places a user, fills an action list, and resolve passes both with
 * the targets through run_action_protocol; results are read from the order's subjects and
 * suborders, and from a service that records triggers and queued reactions. Tests that run several
 * cases reset the order, the actions or the requests between them, since resolve does not. The
 * last test calls put_valets_first directly, without the protocol.
 */
#include "battle/logic/engine/use_resolution.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/actions/summon_world.h"
#include "battle/logic/actions/use_order.h"
#include "battle/logic/use_services.h"
#include "battle/logic/skill_use.h"
#include "game_data/record_queries.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;
using battle_kit::SummonFixture;

// Records the triggers fired and the reactions queued.
class recorded_services_t : public null_use_services_t {
 public:
  // Drops the passive number and keeps the unit id with the label, so expected entries are written
  // as the id, a space and the label.
  bool fire_trigger(battle::unit::unit_t& unit, std::int32_t, std::string_view label) override
  {
    fired.push_back(std::to_string(unit.id) + " " + std::string(label));
    return true;
  }
  void queue_reaction(const reaction_request_t& request) override
  {
    // The request holds its unit weakly, so the id is noted only while the unit is alive; the
    // request itself is kept either way.
    if (auto unit = request.reacting.lock()) countered.push_back(unit->id);
    requests.push_back(request);
  }
  std::vector<std::string> fired;
  std::vector<std::int32_t> countered;
  std::vector<reaction_request_t> requests;
};

// An action that takes hold on every target, damaging it, with or without
// a hit test that misses.
class probe_t : public action_t {
 public:
  // The list is shared by reference, so several probes write into one log in the order they were
  // applied.
  probe_t(const info::skillinf_t& r, std::vector<std::string>& applied)
      : action_t(nullptr, nullptr, nullptr, nullptr, &r, nullptr), applied_(applied)
  {
  }
  bool apply(battle::act::subject_t& subject, combatant_t& target) override
  {
    // The state is logged at the moment of application, which shows what the rules had decided
    // before the action ran.
    applied_.push_back(std::to_string(target.unit->id) + " state " + std::to_string(subject.state));
    // Reports a fall from 100 to 90 on the order's subject and leaves the unit's own hp_value
    // alone, so a test can set that value freely.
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
  // Leaves the subject without an HP change, so what follows can come from the condition count but
  // not from damage.
  bool apply(battle::act::subject_t&, combatant_t& target) override
  {
    ++target.bad_condition_count;
    return true;
  }
};
// The hit test comes with the second base; a plain probe_t has none, even when its record asks for
// a test.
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
    // Type word 0 puts this user in neither the party nor the enemy camp; tests that depend on
    // sides replace it.
    user_unit = put(*system, {5, 5}, 0, battle_kit::race_fighter);
  }

  std::shared_ptr<battle_kit::test_unit_t> party_target(int x)
  {
    auto unit = put(*system, {x, 5}, battle::type_word_player, battle_kit::race_fighter);
    // The type word alone is not all a party unit carries here: this flag bit is set too, as
    // valets below get bit 2.
    unit->flags[0] |= 1;
    return unit;
  }

  // Runs the actions over the targets under the engine's rules.
  void resolve(skill_use_t& use, const std::vector<std::shared_ptr<battle_kit::test_unit_t>>& units)
  {
    // The combatants live for this call only, so outcomes must be read from the order afterwards.
    combatant_t user(user_unit);
    targets_t targets;
    for (const auto& u : units) targets.push_back(std::make_unique<combatant_t>(u));
    // The rules get the fixture's record, not the one inside the use. In the throw test the two
    // differ: the use holds the command and this is the thrown item's record.
    use_resolution_t rules(use, record, user, actions, {});
    run_action_protocol(order, actions, user, targets, rules);
  }
  // Reads 0 for a missed target, 1 for one that was reached but not affected and 2 for one the use
  // took hold of. The unit must have been a target since the order was last reset.
  std::int32_t state_of(const battle_kit::test_unit_t& unit) { return order.find_subject(unit.id)->state; }

  static constexpr std::uint32_t type_word_boss = 0x200;
  // A hostile boss beside the user.
  std::shared_ptr<battle_kit::test_unit_t> boss_target()
  {
    return put(*system, {6, 5}, battle::type_word_enemy | type_word_boss, battle_kit::race_fighter);
  }
  // Gives the unit a passive entry of the kind: its words at +16 to +28 and
  // its three reals.
  void give(battle_kit::test_unit_t& unit, std::int32_t kind, std::array<std::int32_t, 4> words,
            std::array<float, 3> reals = {})
  {
    // The unit's passive keeps a pointer to this entry. A deque does not move its elements when it
    // grows at the end, so earlier pointers stay valid; a vector could reallocate and break them.
    info::passiveinf_t& p = entries.emplace_back();
    p.kind = kind;
    p.target1 = words[0];
    p.target2 = words[1];
    p.target3 = words[2];
    p.skill_id = words[3];
    p.addend = reals[0];
    p.factor = reals[1];
    p.turn_factor = reals[2];
    unit.passives->emplace(kind, std::pair{data::passive_t{0, 0, &p}, 1u});
    // Anything the unit worked out from its passives before this entry was added must be dropped,
    // or the new entry could go unnoticed.
    unit.drop_caches();
  }
  // Reads the state without stepping it, so taking a reading does not disturb the comparison.
  static std::uint32_t counter_stream() { return data::dungeon_section_for_change().stream(29).state; }

  battle::system_t* system = nullptr;
  std::shared_ptr<battle_kit::test_unit_t> user_unit;
  info::skillinf_t record = info::make_program_skill_record(2);
  info::skillinf_t hit_tested = [] {
    info::skillinf_t r = info::make_program_skill_record(2);
    r.reserved85[0] |= 0x10;
    return r;
  }();
  action_list_t actions;
  std::vector<std::string> applied;
  battle::act::action_t order;
  recorded_services_t services;
  scoped_install<use_services_t> installed{use_services(), services};
  std::deque<info::passiveinf_t> entries;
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

  order = {};
  // The first probe is still in the list and takes hold of the plain target as before; the second
  // then misses, and the miss is what remains.
  actions.push_back(std::make_unique<missing_probe_t>(hit_tested, applied));
  resolve(use, {plain});
  EXPECT_EQ(state_of(*plain), 0);
}

// A thrown item whose record asks for it tells whom it missed, and only
// them: not a target it hit, not after a use that throws nothing.
TEST_F(UseResolution, AThrowThatMissesSaysSo)
{
  info::skillinf_t throw_command = info::make_program_skill_record(1);
  record.skill_id = 0x10000030;
  // This bit asks for the line about a miss. The "used, missed" case uses this same record
  // directly, so the bit alone does not bring the line; the use must be the throw command.
  record.flags82 |= 0x02;
  auto target = party_target(6);
  // Reads the order when called, so it stays valid after each case resets the order.
  const auto lines = [&] {
    std::vector<std::u16string> out;
    for (const auto& s : order.suborders)
      if (const auto* log = dynamic_cast<const battle::act::show_log_t*>(s.get())) out.push_back(log->text);
    return out;
  };
  struct case_t {
    const char* what;
    const info::skillinf_t* used;
    bool hits;
    bool told;
  };
  for (const case_t& c : {case_t{"thrown, missed", &throw_command, false, true},
                          {"thrown, hit", &throw_command, true, false},
                          {"used, missed", &record, false, false}}) {
    order = {};
    actions.clear();
    // Both probes carry the hit-tested record, so the cases differ in the answer of the hit test
    // and not in whether one is asked for.
    if (c.hits)
      actions.push_back(std::make_unique<probe_t>(hit_tested, applied));
    else
      actions.push_back(std::make_unique<missing_probe_t>(hit_tested, applied));
    skill_use_t use(c.used, 0, {}, true);
    resolve(use, {target});
    ASSERT_EQ(state_of(*target), c.hits ? 2 : 0) << c.what;
    ASSERT_EQ(lines().size(), c.told ? 1u : 0u) << c.what;
    if (c.told) EXPECT_NE(lines().front().find(u"The throw[] missed "), std::u16string::npos) << c.what;
  }
}

TEST_F(UseResolution, ASuppressedUseStillAppliesButAffectsNobody)
{
  actions.push_back(std::make_unique<probe_t>(record, applied));
  auto target = party_target(6);
  skill_use_t use(&record, 0, {}, true);
  // The marker does not stop the action: it is still applied, but with the state already lowered
  // to 1, and the damage it reports brings no counter.
  use.suppression_marker = 1;
  resolve(use, {target});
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
  // Apart from its cell, this is what sets the unit apart from the next one: the same reported
  // damage gives the pinch label at 2 HP and the damage label otherwise.
  pinched->hp_value = 2.0;
  auto hurt = party_target(8);
  skill_use_t use(&record, 0, {}, true);
  resolve(use, {countering, pinched, hurt});
  // The countering unit appears here and is absent from the fired labels below, although it took
  // the same damage.
  EXPECT_EQ(services.countered, std::vector<std::int32_t>{countering->id});
  EXPECT_EQ(services.fired, (std::vector<std::string>{std::to_string(pinched->id) + " skilled pinch",
                                                      std::to_string(hurt->id) + " skilled damage"}));
}

constexpr std::int32_t kind_counter_skills = 140;
constexpr std::int32_t kind_seal = 87;
constexpr std::int32_t skill_on_the_user = battle_kit::skill_chooser_a;  // byte 84 bit 5
constexpr std::int32_t skill_naming_nobody = battle_kit::skill_slot_a;   // neither bit
constexpr std::int32_t skill_without_record = 0x220006FF;
constexpr std::int32_t condition_absent = 0x24000005;

// A boss struck by a party unit's started use answers with the first of
// its counter-skill entries that passes its chance for the party, no seal
// and names whom the skill acts on: the user (byte 84 bit 5) or the boss
// itself (bit 4). Each answer takes one step of the counter stream.
TEST_F(UseResolution, AStruckBossAnswersWithTheFirstCounterSkillThatNamesWhomItActsOn)
{
  // These two guard the cases: one skill must have a record that names nobody, the other must have
  // no record, or both would be passed over for the same reason.
  ASSERT_TRUE(data::find_skillinf(skill_naming_nobody));
  ASSERT_FALSE(data::find_skillinf(skill_without_record));
  actions.push_back(std::make_unique<probe_t>(record, applied));
  // The user has to be a party unit for the first of the three chances to apply.
  user_unit = party_target(4);
  struct entry_t {
    std::int32_t skill;
    std::array<float, 3> chances;
    std::int32_t shows_conditions = 0;
  };
  struct case_t {
    const char* name;
    std::vector<entry_t> entries;
    std::int32_t answer;  // 0 none
    bool on_the_user = false;
    bool sealed = false;
  };
  // A chance of 1 takes luck out of the cases. The opposite triple, 0 for the party and 1
  // elsewhere, gives no answer.
  const std::array<float, 3> for_the_party{1.0f, 0.0f, 0.0f};
  const case_t cases[] = {
      {"acts on the user", {{skill_on_the_user, for_the_party}}, skill_on_the_user, true},
      {"acts on itself", {{battle_kit::skill_on_itself, for_the_party}}, battle_kit::skill_on_itself},
      {"names nobody, then one that does",
       {{skill_naming_nobody, for_the_party}, {battle_kit::skill_on_itself, for_the_party}},
       battle_kit::skill_on_itself},
      {"no record, then one that does",
       {{skill_without_record, for_the_party}, {skill_on_the_user, for_the_party}},
       skill_on_the_user,
       true},
      {"names nobody", {{skill_naming_nobody, for_the_party}}, 0},
      {"no chance against the party", {{skill_on_the_user, {0.0f, 1.0f, 1.0f}}}, 0},
      {"sealed", {{skill_on_the_user, for_the_party}}, 0, false, true},
      {"shows its conditions", {{battle_kit::skill_on_itself, for_the_party, 1}}, battle_kit::skill_on_itself},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.name);
    // A new boss for each case, because its passive entries add up; it is taken off the floor
    // again at the end.
    auto boss = boss_target();
    // The skill id goes into the first word and the wish to show conditions into the third.
    for (const entry_t& e : c.entries) give(*boss, kind_counter_skills, {e.skill, 0, e.shows_conditions, 0}, e.chances);
    if (c.sealed) give(*boss, kind_seal, {condition_absent, skill_on_the_user, 0, 1});
    services.requests.clear();
    order = {};
    const std::uint32_t stream = counter_stream();
    skill_use_t use(&record, 0, {}, true);
    use.started = true;
    resolve(use, {boss});
    // A copy of the generator is started from the earlier state and stepped once. The same holds
    // with two entries, with a seal and with no answer, so the draw is per struck boss and not per
    // entry.
    EXPECT_EQ(counter_stream(), [&] {
      Xorshift::xorshift_t<32> once{stream};
      once.step();
      return once.state;
    }());
    if (c.answer == 0) {
      EXPECT_TRUE(services.requests.empty());
    } else {
      ASSERT_EQ(services.requests.size(), 1u);
      const reaction_request_t& r = services.requests[0];
      EXPECT_EQ(r.reacting.lock(), boss);
      // A skill that acts on the user names the user as the other unit; one that acts on the boss
      // names the boss on both sides.
      EXPECT_EQ(r.other.lock(), c.on_the_user ? std::shared_ptr<battle::unit::unit_t>(user_unit)
                                              : std::shared_ptr<battle::unit::unit_t>(boss));
      ASSERT_TRUE(r.skill);
      EXPECT_EQ(r.skill->skill_id, c.answer);
      // Tells this reaction from the plain counter, whose code is 0 in the next test.
      EXPECT_EQ(r.code, 123);
    }
    const bool icons = std::any_of(order.suborders.begin(), order.suborders.end(), [&](const auto& so) {
      const auto* shown = dynamic_cast<const battle::act::actor_condition_so*>(so.get());
      return shown && shown->unit == boss->id;
    });
    // The first entry is enough to look at, since the case that shows conditions has just one.
    EXPECT_EQ(icons, c.entries.front().shows_conditions != 0);
    system->registry.units().erase(boss->id);
  }
}

// Only a started use that hurts a boss on the other side, with reactions
// allowed, sets off its counter skills, and a counter by passive 90 comes
// first; a use that does not ask draws nothing.
TEST_F(UseResolution, OnlyAStartedUseThatHurtsABossOfTheOtherSideRaisesCounterSkills)
{
  struct case_t {
    const char* name;
    // Left at these defaults, a case would raise a counter skill; each case below changes one of
    // them, so a missing answer can be traced to that condition.
    bool started = true, reacting = false, suppressed = false, boss = true, party_user = true, hurts = true,
         counters = false;
  };
  const case_t cases[] = {
      {"not started", false},
      {"a reaction itself", true, true},
      {"suppressed", true, false, true},
      {"no boss", true, false, false, false},
      {"same side", true, false, false, true, false},
      {"no damage", true, false, false, true, true, false},
      {"a counter first", true, false, false, true, true, true, true},
  };
  for (const case_t& c : cases) {
    SCOPED_TRACE(c.name);
    actions.clear();
    if (c.hurts)
      actions.push_back(std::make_unique<probe_t>(record, applied));
    else
      actions.push_back(std::make_unique<souring_probe_t>(record));
    // An enemy user stands on the same side as the boss, which is placed as an enemy too.
    user_unit = c.party_user ? party_target(4) : put(*system, {4, 5}, battle::type_word_enemy);
    auto boss = c.boss ? boss_target() : put(*system, {6, 5}, battle::type_word_enemy);
    if (c.counters) boss->add_passives(battle_kit::counters);
    // Every chance is 1, so a failed chance cannot be the reason for silence.
    give(*boss, kind_counter_skills, {skill_on_the_user, 0, 0, 0}, {1.0f, 1.0f, 1.0f});
    services.requests.clear();
    const std::uint32_t stream = counter_stream();
    skill_use_t use(&record, 0, {}, true);
    use.started = c.started;
    if (c.reacting) use.reaction_source = std::make_shared<int>(0);
    if (c.suppressed) use.suppression_marker = 1;
    resolve(use, {boss});
    // The stream has not moved: a use that fails a condition is turned away before the chance is
    // drawn, and so does not shift later draws.
    EXPECT_EQ(counter_stream(), stream);
    for (const reaction_request_t& r : services.requests) EXPECT_EQ(r.code, 0) << "only the plain counter";
    EXPECT_EQ(services.requests.size(), c.counters ? 1u : 0u);
    system->registry.units().erase(boss->id);
    system->registry.units().erase(user_unit->id);
  }
}

// A user's passive-116 entry names the skill by its second word and the id
// every target must carry by its first; passive 130 asks for any one of
// its ids. An entry for another skill asks nothing.
TEST_F(UseResolution, ARequiredIdEntryNamesTheSkillByItsSecondWord)
{
  constexpr std::int32_t carried = 68;  // the kind of battle_kit::no_tp_cost
  constexpr std::int32_t other_skill = 0x22000999;
  actions.push_back(std::make_unique<probe_t>(record, applied));
  struct case_t {
    const char* name;
    std::int32_t kind, skill;
    std::int32_t bare_state;
  };
  // The target without the id ends at 1, reached but unaffected, and not at 0 as after a miss;
  // with an entry for another skill it is affected like the carrier.
  for (const case_t& c : {case_t{"every id", 116, record.skill_id, 1},
                          {"any id", 130, record.skill_id, 1},
                          {"another skill", 116, other_skill, 2}}) {
    SCOPED_TRACE(c.name);
    // The entry is added to the user, so each case needs a user without the previous one.
    user_unit = put(*system, {5, 5}, 0, battle_kit::race_fighter);
    give(*user_unit, c.kind, {carried, c.skill, 0, 0});
    auto carrier = party_target(6);
    carrier->add_passives(battle_kit::no_tp_cost);
    auto bare = party_target(7);
    order = {};
    skill_use_t use(&record, 0, {}, true);
    resolve(use, {carrier, bare});
    EXPECT_EQ(state_of(*carrier), 2);
    EXPECT_EQ(state_of(*bare), c.bare_state);
    for (const auto& u : {user_unit, carrier, bare}) system->registry.units().erase(u->id);
  }
}

// A target that gained bad conditions but took no damage fires its
// bad-condition trigger.
TEST_F(UseResolution, ABadConditionWithoutDamageFiresItsOwnTrigger)
{
  actions.push_back(std::make_unique<souring_probe_t>(record));
  auto soured = party_target(6);
  skill_use_t use(&record, 0, {}, true);
  resolve(use, {soured});
  // The condition count rose and no HP change was set, so the label is the bad-condition one and
  // no damage label joins it.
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
  // Party units and valets alternate, so the check shows both the grouping and the kept order: p1,
  // v1, p2, v2 becomes v1, v2, p1, p2.
  const auto p1 = party_target(6), v1 = valet_at(7), p2 = party_target(8), v2 = valet_at(9);
  info::skillinf_t asking = record;
  asking.first_param = 1 << 12;
  // Carries the same bit in a record of another kind, to show that the bit counts only on an
  // attack.
  info::skillinf_t asking_other = info::make_program_skill_record(3);
  asking_other.first_param = 1 << 12;
  struct case_t {
    const char* name;
    std::vector<const info::skillinf_t*> records;
    bool valets_first;
  };
  // The second case shows that an attack that does not ask does not end the search; a later asking
  // one still moves the valets.
  for (const case_t& c : {case_t{"asking attack", {&asking}, true},
                          {"plain attack first, then an asking one", {&record, &asking}, true},
                          {"plain attack", {&record}, false},
                          {"another kind asks", {&asking_other}, false}}) {
    SCOPED_TRACE(c.name);
    actions.clear();
    for (const info::skillinf_t* r : c.records) actions.push_back(std::make_unique<probe_t>(*r, applied));
    // Built anew for each case, since put_valets_first reorders the list in place.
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
