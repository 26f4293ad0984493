// The detection state of passive 79 and its aura.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/act/stage_orders.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/board_fixture.h"
#include "battle/turn/callbacks/aura_callbacks.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/turn/procedure/detection_state.h"
#include "battle/turn/procedure/step_bookkeeping.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace battle_kit;
namespace unit = tobiro::battle::unit;

// An object of this record under the unit turns detection on; the table test puts object_type_2 in
// the same cell to show that other objects do not.
constexpr int detector_object = 1014;
// The bit of the floor condition that turns detection on. The table test also sets 0x100, which
// must have no effect.
constexpr std::uint32_t field_detection = 0x200;

// Built here once and kept for the whole run, because the passives given to units point at this
// record instead of holding a copy.
const info::passiveinf_t detection_passive = [] {
  info::passiveinf_t record{};
  record.id = 9079;
  record.kind = 79;
  return record;
}();

// Puts the passive straight into the unit's container under its kind, 79. The caches are dropped
// after the edit, so that the next query sees the passive; any test that edits the container by
// hand has to do the same.
void give_detection(test_unit_t& unit)
{
  unit.passives->emplace(79, std::pair{data::passive_t{9079, 0, &detection_passive}, 1u});
  unit.drop_caches();
}

class DetectionState : public range_kit::BoardTest {
 protected:
  void SetUp() override
  {
    BoardTest::SetUp();
    system = &board({"#####", "#000#", "#000#", "#####"});
    watcher = put(*system, {2, 1}, battle::type_word_valet);
  }

  // The changes the unit's next update reports.
  std::vector<bool> update()
  {
    // One entry for each call of the callback, so an empty list means the update stayed silent,
    // which differs from a list holding false.
    std::vector<bool> reported;
    update_detection(*watcher, logic::battle_memory(*watcher), [&](bool on) { reported.push_back(on); });
    return reported;
  }

  battle::system_t* system = nullptr;
  std::shared_ptr<test_unit_t> watcher;
};

// Both the passive and a cause are needed: without the passive neither the flag nor the detector
// reports anything. With the passive but no cause, the first update still reports false, because a
// fresh unit has no known state yet and going from unknown to off counts as a change.
TEST_F(DetectionState, TheFieldFlagOrADetectorUnderTheUnitTurnsItOn)
{
  struct row_t {
    const char* what;
    bool passive;
    std::uint32_t field;
    int object;  // under the unit; 0 none
    std::vector<bool> reported;
  };
  const row_t rows[] = {
      {"the passive alone", true, 0, 0, {false}},
      {"the field flag", true, field_detection, 0, {true}},
      {"another field flag", true, 0x100, 0, {false}},
      {"a detector under it", true, 0, detector_object, {true}},
      {"another object under it", true, 0, object_type_2, {false}},
      {"a detector without the passive", false, 0, detector_object, {}},
      {"the field flag without the passive", false, field_detection, 0, {}},
  };
  for (const row_t& row : rows) {
    // The last row's object must go, or it would still lie at (2, 1) under the next watcher. The
    // watcher is made anew as well, so that each row starts with an unknown state.
    system->registry.lowers().clear();
    watcher = put(*system, {2, 1}, battle::type_word_valet);
    if (row.passive) give_detection(*watcher);
    system->strata.set_floor_condition(row.field);
    if (row.object != 0) system->population.add_lower(*data::find_unitinf(row.object), {2, 1}, 0, 0);
    EXPECT_EQ(update(), row.reported) << row.what;
    EXPECT_EQ(update(), std::vector<bool>{}) << row.what << ": an unchanged state stays silent";
  }
}

TEST_F(DetectionState, LosingThePassiveReportsOneFinalOff)
{
  give_detection(*watcher);
  system->strata.set_floor_condition(field_detection);
  EXPECT_EQ(update(), std::vector<bool>{true});
  EXPECT_EQ(watcher->log->tri_value, 1);

  // The field flag stays set here, so the off that follows can come only from the missing passive.
  // The remembered state goes from 1 to -1, not to 0, and so the next update has nothing left to
  // report.
  watcher->passives->clear();
  watcher->drop_caches();
  EXPECT_EQ(update(), std::vector<bool>{false});
  EXPECT_EQ(watcher->log->tri_value, -1);
  EXPECT_EQ(update(), std::vector<bool>{}) << "from then on it stays silent";

  // With the flag cleared, only the detector at (1, 2) can turn the state on. The unit is moved
  // there before the update, so the first report is true, with no off ahead of it.
  system->strata.set_floor_condition(0);
  give_detection(*watcher);
  watcher->set_position({1, 2});
  system->population.add_lower(*data::find_unitinf(detector_object), {1, 2}, 0, 0);
  EXPECT_EQ(update(), std::vector<bool>{true}) << "stepping onto a detector";
  watcher->set_position({3, 2});
  EXPECT_EQ(update(), std::vector<bool>{false}) << "and off it";
}

// Without the passive nothing changes, so the empty callback is never called and the update
// returns false. Once the passive is there, the step from unknown to off must be reported, and
// calling an empty std::function throws.
TEST_F(DetectionState, AnEmptyCallbackIsAnErrorOnlyWhenTheStateChanges)
{
  logic::log_t& memory = logic::battle_memory(*watcher);
  EXPECT_FALSE(update_detection(*watcher, memory, {}));
  give_detection(*watcher);
  EXPECT_THROW(update_detection(*watcher, memory, {}), std::bad_function_call);
}

// The first order is made with both switches on and the second with both off, and the order's flag
// and its chain choice follow them. The values 0.5 and 2 belong to the passive added here.
TEST_F(DetectionState, TheAuraCarriesThePassive119PairAndItsChainChoice)
{
  watcher->add_passives(passives_119_low);
  act::order_list_t orders;
  make_change_aura(orders, *watcher, true, true);
  make_change_aura(orders, *watcher, false, false);
  ASSERT_EQ(orders.size(), 2u);
  const auto* on = dynamic_cast<act::change_aura_t*>(orders[0].get());
  const auto* off = dynamic_cast<act::change_aura_t*>(orders[1].get());
  ASSERT_TRUE(on && off);
  EXPECT_EQ(on->unit, watcher->id);
  EXPECT_EQ(on->aura_value.kind, 2);
  EXPECT_FLOAT_EQ(on->aura_value.a, 0.5f);
  EXPECT_FLOAT_EQ(on->aura_value.b, 2.0f);
  EXPECT_TRUE(on->aura_flag);
  EXPECT_TRUE(act::after_all(*on));
  EXPECT_FALSE(off->aura_flag);
  EXPECT_FALSE(act::after_all(*off)) << "it follows the commands still pending";
}

// The same change detection reached through an NPC's step: the first step finds the flag and
// leaves one aura order, and the second finds the state unchanged and leaves none.
TEST_F(DetectionState, TheInstalledRuleShowsTheAuraWhenAnNpcSteps)
{
  scoped_install<detection_rule_t> use{detection_rule(), rules_detection()};
  give_detection(*watcher);
  system->strata.set_floor_condition(field_detection);
  act::order_list_t orders;
  npc_step_orders(orders, *watcher, -1, false);
  ASSERT_EQ(orders.size(), 1u);
  const auto* aura = dynamic_cast<act::change_aura_t*>(orders.front().get());
  ASSERT_NE(aura, nullptr);
  EXPECT_TRUE(aura->aura_flag);
  orders.clear();
  npc_step_orders(orders, *watcher, -1, false);
  EXPECT_TRUE(orders.empty());
}

}  // namespace
