/*
 * Checks the turn code's search for a free cell, its reset of the action serial and its answer on
 * whether an entering unit shows its aura. Each test draws a small board, builds the code object
 * on it and asks directly. The serial and the floor condition are state outside that object, so
 * the tests set them before they ask.
 */
#include <gtest/gtest.h>

#include <optional>

#include "battle/logic/actions/action_serial.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/board_fixture.h"
#include "battle/turn/helpers/spiral_turn_code.h"
#include "battle/turn/views/detection_rule.h"
#include "battle/turn/procedure/detection_state.h"
#include "battle/kit/stand_in_unit.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace battle_kit;
using tobiro::battle::turn::spiral_turn_code_t;

using SpiralTurnCode = range_kit::BoardTest;

TEST_F(SpiralTurnCode, TheSearchesWalkTheSpiralWithThePlacementRule)
{
  battle::system_t& system = board({"#######", "#00000#", "#00000#", "#00000#", "#00000#", "#00000#", "#######"});
  const info::unitinf_t& record = *data::find_unitinf(race_fighter);
  const horizontal_t<int> centre{3, 3};
  spiral_turn_code_t code(system);
  // Nothing stands on the centre yet, so the spiral ends before its first ring.
  EXPECT_EQ(code.find_free_cell_near(record, centre, 4), centre) << "a free point is its own answer";

  // Occupying the centre forces the later searches out to the rings around it.
  put(system, centre, battle::type_word_enemy);
  // All eight cells around {3, 3} are free, so the last argument breaks the tie: {8, 3} pulls the
  // answer east to {4, 3}, and {3, 0} pulls it north to {3, 2}.
  EXPECT_EQ(code.find_free_cell(record, centre, 0, {8, 3}), (horizontal_t<int>{4, 3}))
      << "the free cell of the first ring nearest to the player";
  EXPECT_EQ(code.find_free_cell(record, centre, 0, {3, 0}), (horizontal_t<int>{3, 2}));
  const std::optional<horizontal_t<int>> unturned = code.find_free_cell(record, centre, -1, battle::no_position);
  ASSERT_TRUE(unturned) << "a search without a direction still walks the spiral";
  // Directions -1 and 8 must give the same cell when there is no position to aim at.
  EXPECT_EQ(unturned, code.find_free_cell(record, centre, 8, battle::no_position));
  EXPECT_NE(code.find_free_cell_near(record, centre, 0), code.find_free_cell_near(record, centre, 4))
      << "the search kind turns the spiral";
  EXPECT_EQ(code.find_free_cell_near(record, {-1000, -1000}, 0), std::nullopt) << "nothing free off the floor";
}

// A battle's lines sort by the serial of the action that wrote them; every
// battle counts its actions from the start again.
TEST_F(SpiralTurnCode, EachBattleCountsItsActionsAgainFromOne)
{
  spiral_turn_code_t code(board({"###", "#0#", "###"}));
  // A leftover value from an earlier battle, which must not show in the next serial taken.
  battle::logic::action_serial = 77;
  code.reset_serial();
  // The reset leaves 1 and taking a serial counts up first, so the first one handed out is 2.
  EXPECT_EQ(battle::logic::take_action_serial(), 2u);
}

TEST_F(SpiralTurnCode, AnEnteringUnitShowsItsAuraAsItsMemoryDecidedOrElseAsItsDetectionDecidesNow)
{
  battle::system_t& system = board({"#####", "#000#", "#####"});
  spiral_turn_code_t code(system);
  // Detection is decided through an installed rule, which has to stay in place for all the queries
  // below.
  const scoped_install<battle::turn::detection_rule_t> rule(battle::turn::detection_rule(),
                                                            battle::turn::rules_detection());
  system.strata.set_floor_condition(0x200);  // every unit with the detection passive detects
  const auto unit = put(system, {1, 1}, battle::type_word_valet);
  EXPECT_FALSE(code.shows_aura(*unit)) << "without the passive";
  // The refusal is not stored: 0 still means undecided, so gaining the passive later can change
  // the answer.
  EXPECT_EQ(battle::logic::battle_memory(*unit).tri_value, 0) << "and nothing decided";

  info::passiveinf_t detection{};
  detection.id = 9079;
  detection.kind = 79;
  // The passive keeps a pointer to the local record, which therefore has to live as long as the
  // queries.
  unit->passives->emplace(79, std::pair{data::passive_t{9079, 0, &detection}, 1u});
  // The passive was put in behind the unit's back, so anything cached from the query above has to
  // go.
  unit->drop_caches();
  EXPECT_TRUE(code.shows_aura(*unit)) << "decided now";
  EXPECT_EQ(battle::logic::battle_memory(*unit).tri_value, 1) << "and kept";
  // Passive and floor condition still speak for detection, so only the stored -1 can turn the
  // answer to false.
  battle::logic::battle_memory(*unit).tri_value = -1;
  EXPECT_FALSE(code.shows_aura(*unit)) << "a decision in memory stands";

  battle_kit::stand_in_unit_t stand_in;
  EXPECT_FALSE(code.shows_aura(stand_in)) << "a unit without a memory shows none";
}

}  // namespace
