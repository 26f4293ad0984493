/*
 * Drives the visibility handling of npc units and the resist sets they share. update_visibility
 * asks the unit for a step, where 1 hides and 2 shows, and sends the outcome to a
 * visibility_orders_t; the test replaces both ends, so it decides the step and reads back the
 * orders. Lurking units are also entered in a global watch list that must be emptied after each
 * test. The resist sets are shared by tier and last as long as some unit holds them.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "battle/unit/battle_memory.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit_world.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

// An npc unit whose visibility step the test sets.
class test_npc_t : public test_unit_on_t<npc_unit_t> {
 public:
  test_npc_t(const unit_init_t& init, bool lurks) : test_unit_on_t(init)
  {
    // The passive has to be there before start_lurking runs, as that call decides from the
    // passives whether the unit lurks.
    if (lurks) add_passives(passive_lurking);
    start_lurking();
  }
  std::int32_t visibility_step(bool) override { return step; }
  double hidden_opacity() const override { return hidden_value; }

  std::int32_t step = 0;
  double hidden_value = 0.0;
};

// Records orders as text instead of carrying them out. The tokens of hide orders are kept too, so
// a test can see whether two orders belong to the same hiding; show orders add no token.
class recording_orders_t : public visibility_orders_t {
 public:
  void hide(npc_unit_t&, double opacity, std::shared_ptr<std::int32_t> token) override
  {
    lines.push_back("hide " + std::to_string(opacity));
    tokens.push_back(std::move(token));
  }
  void show(npc_unit_t&, bool deactivating, std::shared_ptr<std::int32_t>) override
  {
    lines.push_back(deactivating ? "show at once" : "show");
  }
  std::vector<std::string> lines;
  std::vector<std::shared_ptr<std::int32_t>> tokens;
};

class NpcUnit : public UnitFixture {
 protected:
  void TearDown() override
  {
    // The list outlives a single test, so units enrolled here would otherwise still be in it when
    // the next test counts its entries.
    visibility_watch_list().clear();
    UnitFixture::TearDown();
  }

  // Copies the fighter's record and changes just its id, which gives a unit of any race number
  // without a record of that number in the game data.
  std::shared_ptr<test_npc_t> make_npc(bool lurks, std::int32_t race = race_fighter)
  {
    records.push_back(*data::find_unitinf(race_fighter));
    records.back().id = race;
    return std::make_shared<test_npc_t>(make_unit_init(nullptr, serial, seeds, records.back(), {0, 0}, 4, 0x100),
                                        lurks);
  }

  // A deque, because push_back leaves references to earlier records valid; with a vector, growing
  // would move the records that units were created from.
  std::deque<info::unitinf_t> records;
  recording_orders_t orders;
};

// Step 1 would hide a lurking unit, so the empty order list shows that the missing passive alone
// stops it.
TEST_F(NpcUnit, AUnitWithoutPassive91NeverWatchesOrHides)
{
  const auto u = make_npc(false);
  u->step = 1;
  u->update_visibility(orders, true);
  EXPECT_TRUE(orders.lines.empty());
  EXPECT_TRUE(visibility_watch_list().empty());
  EXPECT_TRUE(u->is_visible());
}

TEST_F(NpcUnit, ALurkingUnitIsEnrolledOnceAndHidesOncePerOpacity)
{
  const auto u = make_npc(true);
  EXPECT_EQ(u->watch_state, -1);
  u->step = 1;
  u->hidden_value = 0.25;
  u->update_visibility(orders, false);
  // The second call finds the same step and opacity, so it neither enrols the unit again nor sends
  // another order.
  u->update_visibility(orders, false);
  EXPECT_EQ(visibility_watch_list().size(), 1u);
  EXPECT_EQ(orders.lines, (std::vector<std::string>{"hide 0.250000"})) << "the same opacity emits once";
  EXPECT_TRUE(u->is_hidden());
  EXPECT_FALSE(u->is_visible());

  // A changed opacity during the same hiding sends a second order, but with the token of the
  // first.
  u->hidden_value = 0.5;
  u->update_visibility(orders, false);
  ASSERT_EQ(orders.tokens.size(), 2u);
  EXPECT_EQ(orders.tokens[0], orders.tokens[1]) << "one hiding, one token";

  u->step = 2;
  u->update_visibility(orders, false);
  EXPECT_EQ(orders.lines.back(), "show");
  EXPECT_EQ(u->opacity, 1.0);
  EXPECT_FALSE(u->is_hidden());
  // The two remaining owners are the entries of the recorded list; a unit still holding its token
  // would make it 3.
  EXPECT_EQ(orders.tokens[0].use_count(), 2) << "the unit let its token go";
}

TEST_F(NpcUnit, ShowingAVisibleUnitOnlyClearsTheHiddenFlag)
{
  const auto u = make_npc(true);
  // Sets the flag without a hide order, so the unit is marked hidden but was never faded. show
  // then has nothing to undo on screen.
  u->ai_memory().hidden = true;
  u->show(orders);
  EXPECT_TRUE(orders.lines.empty());
  EXPECT_FALSE(u->ai_memory().hidden);
}

TEST_F(NpcUnit, TheQueueEntriesAreACopyOfTheAiQueue)
{
  const auto u = make_npc(false);
  // Asking for the entries before any AI memory exists is allowed and gives an empty list.
  EXPECT_TRUE(u->ai_queue_entries().empty()) << "no AI memory yet";
  u->ai_memory().turn_notes = {{1, 2}, {3, 4}};
  EXPECT_EQ(u->ai_queue_entries(), (std::vector<logic::ai_queue_entry_t>{{1, 2}, {3, 4}}));
}

TEST_F(NpcUnit, ResistSetsGoByTierAndLiveWithTheirLastUnit)
{
  struct case_t {
    std::int32_t race;
    std::int32_t tier;
  };
  // The tier is the tens digit of a race from 110 to 199 or 310 to 399: 119 gives 1 and 390 gives
  // 9. The rows sit on the edges of these ranges. 309 and 400 fall just outside, and 515 has no
  // tier although its tens digit is 1.
  for (const case_t& c : {case_t{110, 1},
                          {119, 1},
                          {310, 1},
                          {319, 1},
                          {190, 9},
                          {199, 9},
                          {390, 9},
                          {399, 9},
                          {100, 0},
                          {109, 0},
                          {200, 0},
                          {309, 0},
                          {400, 0},
                          {515, 0}}) {
    complete_resist_set_t* set = make_npc(false, c.race)->complete_resist_passives();
    if (c.tier == 0) {
      EXPECT_EQ(set, nullptr) << c.race;
    } else {
      ASSERT_NE(set, nullptr) << c.race;
      EXPECT_EQ(set->tier, c.tier) << c.race;
    }
  }

  // Races 125 and 325 both have 2 as tens digit, so they meet in the same set across the two
  // ranges.
  auto a = make_npc(false, 125);
  const auto b = make_npc(false, 325);
  EXPECT_EQ(a->complete_resist_passives(), b->complete_resist_passives()) << "one set per tier";
  complete_resist_set_t* shared = a->complete_resist_passives();
  // The built mark serves as a label: finding it again through b proves that the set survived the
  // end of a.
  shared->slots[0].built = true;
  a.reset();
  EXPECT_TRUE(b->complete_resist_passives()->slots[0].built) << "the set lives while a unit holds it";
}

TEST_F(NpcUnit, TheLastUnitOfATierTakesTheSetAlong)
{
  auto a = make_npc(false, 145);
  a->complete_resist_passives()->slots[3].built = true;
  // This was the tier's only unit, so the set goes with it and the next unit of the tier, race
  // 345, starts with an unbuilt slot.
  a.reset();
  EXPECT_FALSE(make_npc(false, 345)->complete_resist_passives()->slots[3].built) << "a new set for the tier";
}

TEST_F(NpcUnit, APlainCreationRecordHasNoPlace)
{
  const unit_init_t init = make_plain_unit_init(nullptr, serial, seeds, *data::find_unitinf(race_fighter));
  EXPECT_EQ(init.x, 0);
  EXPECT_EQ(init.z, 0);
  EXPECT_EQ(init.dir, 0);
  EXPECT_EQ(init.type_word, 0x10u);
}

}  // namespace
}  // namespace tobiro::battle::unit
