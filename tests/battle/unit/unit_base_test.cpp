/*
 * Checks the behaviour shared by units of every class: permission to act, the HP limits, ids and
 * random streams, the handover to a replacement, the accumulator and record switching. Many tests
 * set public members such as hp_value and general directly and then ask a single method, so each
 * rule is seen alone. Ids and streams come out of make_unit_init, which moves the caller's counter
 * on with each call. Reseeding also depends on a count and a clock outside the unit, so that test
 * installs its own clock.
 */
#include <gtest/gtest.h>

#include <bit>

#include "battle/unit/condition_edits.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit_stream.h"
#include "battle/unit/unit_world.h"
#include "game_data/record_queries.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

using UnitBase = UnitFixture;

TEST_F(UnitBase, ActingNeedsHpAndNoStunExceptForTheirOwnKinds)
{
  const auto u = make_unit(race_fighter);
  struct case_t {
    double hp;
    bool stunned;
    std::int32_t kind;
    bool may;
  };
  // Kinds 16 and 17 pass at HP 0.5 but 16 is stopped by a stun; kind 22 passes a stun but not HP
  // 0.5. Kind 3 has neither exemption and needs HP of 1 and no stun.
  for (const case_t& c : {case_t{0.5, false, 16, true},
                          {0.5, false, 17, true},
                          {0.5, false, 22, false},
                          {0.5, false, 3, false},
                          {1.0, false, 3, true},
                          {1.0, false, 22, true},
                          {1.0, true, 22, true},
                          {1.0, true, 16, false},
                          {1.0, true, 3, false},
                          {0.5, true, 16, false}}) {
    u->hp_value = c.hp;
    // One unit serves all the cases, so a stun left from the case before has to go first.
    u->condition_list.clear();
    if (c.stunned) add_condition(*u, condition_stunned, 3.0);
    EXPECT_EQ(u->can_act(c.kind), c.may) << "hp " << c.hp << " stunned " << c.stunned << " kind " << c.kind;
  }
}

TEST_F(UnitBase, ActionEntriesComeFromARecordThatActsByItself)
{
  const auto actor = make_unit(race_actor);
  EXPECT_EQ(actor->action_entries(3), (std::vector<action_entry_t>{{race_actor, 0, 3}}));
  // HP below 1 empties the list even for a record that acts by itself.
  actor->hp_value = 0.5;
  EXPECT_TRUE(actor->action_entries(3).empty());
  EXPECT_TRUE(make_unit(race_fighter)->action_entries(3).empty());
}

TEST_F(UnitBase, HpFamily)
{
  const auto u = make_unit(race_fighter);
  // HP is put above the maximum on purpose: hp_capped cuts it to the record's 300, while hp_up_to
  // cuts it to its argument alone.
  u->hp_value = 1000;
  EXPECT_DOUBLE_EQ(u->hp_capped(), 300.0) << "the record's maximum HP";
  EXPECT_DOUBLE_EQ(u->hp_up_to(800), 800);
  // HP below 1 counts as none, so both answer 0 and not 0.9.
  u->hp_value = 0.9;
  EXPECT_EQ(u->hp_capped(), 0.0);
  EXPECT_EQ(u->hp_up_to(800), 0.0);
}

TEST_F(UnitBase, PinchAtAFifthOfTheMaximumAndNeverBelowOne)
{
  const auto hollow = make_unit(race_hollow);
  hollow->hp_value = 1.0;
  EXPECT_FALSE(hollow->is_pinched()) << "a maximum of 0.5 or less counts as 1";
  // HP of 0.5 is more than a fifth of 1, yet it is a pinch, while 1.0 is not.
  hollow->hp_value = 0.5;
  EXPECT_TRUE(hollow->is_pinched());

  const auto u = make_unit(race_fighter);
  u->level_value = 1;
  // Read after the level is set, since the level can scale the maximum. The limit is inclusive:
  // exactly 0.2 of it is a pinch, 0.21 is not.
  const double max_hp = u->max_hp();
  u->hp_value = max_hp * 0.2;
  EXPECT_TRUE(u->is_pinched());
  u->hp_value = max_hp * 0.21;
  EXPECT_FALSE(u->is_pinched());
}

TEST_F(UnitBase, IdsTakeTheLowBitsOfTheSerialAndTheCounterMovesOn)
{
  std::int32_t counter = 5;
  const info::unitinf_t& record = *data::find_unitinf(race_fighter);
  EXPECT_EQ(make_unit_init(nullptr, counter, seeds, record, {1, 2}, 3, 0x100).id, 0x20000005);
  EXPECT_EQ(counter, 6);
  // The high part of the serial is dropped, so 0x01000007 gives the same id as serial 7 would.
  counter = 0x01000007;
  EXPECT_EQ(make_unit_init(nullptr, counter, seeds, record, {1, 2}, 3, 0x100).id, 0x20000007);
}

TEST_F(UnitBase, StreamsComeFromTheSeedTableAndTheId)
{
  const info::unitinf_t& record = *data::find_unitinf(race_fighter);
  std::int32_t counter = 9;
  const unit_init_t init = make_unit_init(nullptr, counter, {0x11, 0x22, 0x33, 0x44}, record, {0, 0}, 4, 0);
  // id 0x20000009: word 0 from table word 1 rotated by id mod 31, word 1
  // from table word (id / 7) & 3 rotated by (id / 7) & 31.
  const std::uint32_t id = 0x20000009u, q = id / 7;
  const std::uint32_t words[4] = {0x11, 0x22, 0x33, 0x44};
  // Here id & 3 is 1 and id % 31 is 25, so 0x22 rotated left by 25 gives 0x44000000.
  EXPECT_EQ(init.stream.words[0], std::rotl(words[id & 3], int(id % 31)));
  // q is 76695845, so q & 3 is 1 and q & 31 is 5: 0x22 rotated left by 5 gives 0x440.
  EXPECT_EQ(init.stream.words[1], std::rotl(words[q & 3], int(q & 31)));

  const unit_init_t zero = make_unit_init(nullptr, counter, {0, 0, 0, 0}, record, {0, 0}, 4, 0);
  EXPECT_EQ(zero.stream.value(), default_stream().value());
  EXPECT_NE(default_stream().value(), 0u);
}

TEST_F(UnitBase, AReplacementTakesOverMemoryHeldObjectAccumulatorAndHold)
{
  const auto old = make_unit(race_fighter, {2, 2});
  old->general = 7;
  old->held = std::make_shared<int>(1);
  const auto other = make_unit(race_fighter, {2, 3});
  const info::unitinf_t& record = *data::find_unitinf(race_fighter);
  // The hold has to exist before the replacement is set up, since make_unit_init takes it from the
  // old unit passed last. The held object and the hold are the same shared objects afterwards;
  // only the id is new.
  make_hug(*other, *old);
  const unit_init_t init = make_unit_init(nullptr, serial, seeds, record, {2, 2}, 4, 0x100, old.get());
  EXPECT_NE(init.id, old->id);
  EXPECT_EQ(init.general, 7);
  EXPECT_EQ(init.held, old->held);
  EXPECT_EQ(init.hug, old->hug);
}

TEST_F(UnitBase, ReseedingStepsByTheCounterAndTheClock)
{
  struct set_clock_t : reseed_clock_t {
    std::uint32_t ms = 0;
    std::uint32_t milliseconds() override { return ms; }
  } clock;
  scoped_install<reseed_clock_t> use(reseed_clock(), clock);
  // Finds how many steps from the default stream lead to s, trying 0 to 12, and gives -1 if none
  // does. It can only measure a stream that started as the default one.
  const auto steps_taken = [](const stream_t& s) {
    stream_t walk = default_stream();
    for (int n = 0; n < 13; ++n, walk.step())
      if (walk.value() == s.value()) return n;
    return -1;
  };
  // (count + ms / 55) mod 13 steps, the count rising by one per reseed.
  clock.ms = 55 * 5 + 54;
  stream_t first = default_stream();
  reseed_stream(first);
  // The reseed count may already have moved in this process, so the later results are compared
  // with n and not with fixed numbers.
  const int n = steps_taken(first);
  ASSERT_GE(n, 0);
  stream_t second = default_stream();
  reseed_stream(second);
  EXPECT_EQ(steps_taken(second), (n + 1) % 13);
  clock.ms = 55 * 12;
  stream_t third = default_stream();
  reseed_stream(third);
  // The clock part goes from 329 / 55 = 5 to 660 / 55 = 12, which is 7 more, and two reseeds came
  // before: n + 2 + 7.
  EXPECT_EQ(steps_taken(third), (n + 2 + 7) % 13);
}

TEST_F(UnitBase, TakingWholeUnitsOutOfTheAccumulator)
{
  const auto u = make_unit(race_fighter);
  struct case_t {
    std::int32_t general, taken, left;
  };
  // A whole unit is 10000. The division rounds toward zero and the rest keeps its sign: -25000
  // gives -2 and leaves -5000.
  for (const case_t& c : {case_t{25000, 2, 5000}, {-25000, -2, -5000}, {9999, 0, 9999}, {10000, 1, 0}}) {
    u->general = c.general;
    EXPECT_EQ(u->general_take_whole(), c.taken) << c.general;
    EXPECT_EQ(u->general, c.left) << c.general;
  }
  u->general = 5;
  // A plain sum would be 2. The old 5 is discarded because the signs differ, whereas -4 after -3
  // adds up to -7.
  u->general_add(-3);
  EXPECT_EQ(u->general, -3) << "a change of sign starts over";
  u->general_add(-4);
  EXPECT_EQ(u->general, -7);
}

TEST_F(UnitBase, DebugNameFallsBackToTheRecordId) { EXPECT_EQ(make_unit(race_fighter)->debug_name(), u"R(502)"); }

TEST_F(UnitBase, SwitchingRecordsDropsCachesOnlyOnAChange)
{
  const auto u = make_unit(race_fighter);
  // Switching to the record already in use, with the same form, reports no change.
  EXPECT_FALSE(u->switch_record(*u->current_record, false, false));
  EXPECT_TRUE(u->switch_record(*data::find_unitinf(race_actor), false, false));
  EXPECT_EQ(u->current_record->id, race_actor);
  EXPECT_EQ(u->record->id, race_fighter) << "the record it was made from stays";
  EXPECT_TRUE(u->switch_record(*u->current_record, false, true)) << "the second form alone is a change";
}

}  // namespace
}  // namespace tobiro::battle::unit
