/*
 * Asks units for passives and checks what the answers combine: the unit's own records, those
 * brought by its conditions and those appended by the floor. The floor's part is one object shared
 * by its units. Each unit caches it, and it is built anew once all have let go or after
 * reset_append_conditions. The other tests cover queries that reduce several records to one value,
 * such as a maximum, a sorted list or a state, and call some of the visitors behind them directly.
 */
#include <gtest/gtest.h>

#include "battle/unit/append_conditions.h"
#include "battle/unit/condition_edits.h"
#include "battle/unit/passive_visitors.h"
#include "battle/unit/unit_world.h"
#include "game_data/record_queries.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

class PassiveQueries : public UnitFixture {
 protected:
  void TearDown() override
  {
    // The shared object is global, so one built for this test's floor would otherwise answer for
    // the next.
    reset_append_conditions();
    UnitFixture::TearDown();
  }
};

TEST_F(PassiveQueries, PassivesComeFromTheUnitItsConditionsAndTheFloor)
{
  system_t& system = open_battle();
  // Switched on before the first query, because the shared object reads the switch when it is
  // built and not later.
  system.strata.floor_state_for_change().append_switch = true;
  const auto u = make_unit(race_fighter, {0, 0}, &system);
  EXPECT_FALSE(u->has_passive(condition_stunned));
  add_condition(*u, condition_stunned, 2.0);
  EXPECT_TRUE(u->has_passive(condition_stunned)) << "a condition id counts";
  EXPECT_TRUE(u->has_condition(condition_stunned));
  u->add_passives(passives_119_low);
  EXPECT_TRUE(u->has_passive(119));
  EXPECT_TRUE(u->has_passive(70)) << "appended by the floor";
  EXPECT_EQ(u->passive_entries(70).size(), 2u) << "both records of the kind";
  // No passive 50 was given to the unit itself; this one came in with the stunned condition added
  // above.
  EXPECT_EQ(u->passive_entries(50).size(), 1u) << "the condition's own passive";
  EXPECT_FALSE(u->has_passive(71));
}

TEST_F(PassiveQueries, UnitsShareTheFloorsAppendConditionsUntilAllLetGo)
{
  system_t& system = open_battle();
  const auto a = make_unit(race_fighter, {0, 0}, &system);
  const auto b = make_unit(race_actor, {1, 0}, &system);
  const auto object = make_unit(race_object, {2, 0}, &system);
  EXPECT_EQ(a->append_conditions(), b->append_conditions());
  EXPECT_TRUE(a->append_conditions()->entries.empty()) << "the floor's switch is off";

  system.strata.floor_state_for_change().append_switch = true;
  // Dropping a's cache isn't enough: b still holds the object built while the switch was off, so a
  // gets that one back.
  a->drop_caches();
  EXPECT_TRUE(a->append_conditions()->entries.empty()) << "b still holds the old object";
  a->drop_caches();
  // Now neither unit holds it, so the next query builds a new object that sees the switch.
  b->drop_caches();
  EXPECT_EQ(a->append_conditions()->entries.count(70), 2u) << "built anew once nobody held it";
  EXPECT_EQ(a->append_conditions(), b->append_conditions());
  EXPECT_TRUE(object->append_conditions()->entries.empty()) << "objects get the empty object";
  EXPECT_FALSE(object->has_passive(70));

  system.strata.floor_state_for_change().append_switch = false;
  // A reset works even while a and b still hold the old object: c gets a new one, built with the
  // switch off.
  reset_append_conditions();
  const auto c = make_unit(race_fighter, {3, 0}, &system);
  EXPECT_TRUE(c->append_conditions()->entries.empty()) << "a reset forgets the shared object";
}

TEST_F(PassiveQueries, Pair119TakesTheLargestOfEachFloat)
{
  const auto u = make_unit(race_fighter);
  EXPECT_EQ(u->pair_119(), (std::pair{1.0f, 1.0f})) << "without passive 119";
  u->add_passives(passives_119_low);
  // The pair of ones is a default and not a lower bound: a single record with 0.5 gives 0.5. With
  // more records each float is compared on its own, so 1.5 and 2.0 may come from different
  // records.
  EXPECT_EQ(u->pair_119(), (std::pair{0.5f, 2.0f}));
  u->add_passives(passives_119_high);
  EXPECT_EQ(u->pair_119(), (std::pair{1.5f, 2.0f}));

  info::passiveinf_t records[3]{};
  const float values[3][2] = {{0.5f, 2.0f}, {1.5f, 1.0f}, {0.2f, 0.2f}};
  std::pair<float, float> pair{1.0f, 1.0f};
  // Feeds the visitor by hand: the second record raises the first float to 1.5, the second float
  // stays at 2.0, and the third record changes nothing.
  for (int i = 0; i < 3; ++i) {
    records[i].addend = values[i][0];
    records[i].factor = values[i][1];
    EXPECT_FALSE(passive119_pair_visitor{pair}(records[i]));
  }
  EXPECT_EQ(pair, (std::pair{1.5f, 2.0f}));
}

TEST_F(PassiveQueries, Passive32ValuesSkipZerosAndSortDistinct)
{
  const auto u = make_unit(race_fighter);
  u->add_passives(passives_32);
  std::vector<std::int32_t> raw;
  u->passive32_values(raw);
  // The raw values come in no promised order and keep duplicates, so they are sorted here before
  // comparing.
  std::sort(raw.begin(), raw.end());
  EXPECT_EQ(raw, (std::vector<std::int32_t>{3, 5, 5}));
  EXPECT_EQ(u->sorted_passive32_values(), (std::vector<std::int32_t>{3, 5}));

  std::vector<passive32_entry_visitor::entry_t> entries;
  info::passiveinf_t r{};
  r.target1 = 4;
  // A target of 4 is stored together with the two numbers given to the visitor; the zero target
  // below adds no entry.
  passive32_entry_visitor{entries, 8, 9}(r);
  r.target1 = 0;
  passive32_entry_visitor{entries, 8, 9}(r);
  EXPECT_EQ(entries, (std::vector<passive32_entry_visitor::entry_t>{{4, 8, 9}}));
}

TEST_F(PassiveQueries, States27And28)
{
  struct case_t {
    std::vector<std::int32_t> owners;
    std::int32_t state_27_28;
    std::int32_t state_28_27;
  };
  // Passive 27 takes precedence: wherever it is present the first state is 0 and the second 1,
  // with or without passive 28. With 28 alone the first state follows its value, 1 for the record
  // with two and -1 for the one with zero.
  for (const case_t& c : {case_t{{}, 0, 0},
                          {{passive_28_two}, 1, 0},
                          {{passive_28_zero}, -1, 0},
                          {{passive_27_zero, passive_28_two}, 0, 1},
                          {{passive_27_zero}, 0, 1}}) {
    const auto u = make_unit(race_fighter);
    for (std::int32_t owner : c.owners) u->add_passives(owner);
    EXPECT_EQ(u->passive_27_28_state(), c.state_27_28) << c.owners.size();
    EXPECT_EQ(u->passive_28_27_state(), c.state_28_27) << c.owners.size();
  }
}

TEST_F(PassiveQueries, ConditionIdsAreSortedAndDistinct)
{
  const auto u = make_unit(race_fighter);
  // Added in the reverse of the expected order, so the result shows the sorting.
  add_condition(*u, condition_triple, 1.0);
  add_condition(*u, condition_stunned, 1.0);
  EXPECT_EQ(u->condition_ids(), (std::vector<std::int32_t>{condition_stunned, condition_triple}));
}

TEST_F(PassiveQueries, TheExtraEntryIsReplacedWhole)
{
  const auto u = make_unit(race_fighter);
  const info::skill_entry_t& first = u->set_extra_skill_entry(0x100801B4);
  // Checked before the second call, since this is a reference and that call replaces the entry.
  EXPECT_EQ(first.skill_id, 0x100801B4);
  const info::skill_entry_t& second = u->set_extra_skill_entry(0x100801B5);
  EXPECT_EQ(second.skill_id, 0x100801B5);
  EXPECT_EQ(second.high_level, 0x7FFF);
  EXPECT_EQ(second.factor, 100.0f);
}

}  // namespace
}  // namespace tobiro::battle::unit
