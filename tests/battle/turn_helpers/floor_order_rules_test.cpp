/*
 * Checks that room queries answer from the battle's drawn floor and that a unit without an attack
 * reaches nobody.
 */
#include <gtest/gtest.h>

#include "battle/kit/stand_in_unit.h"
#include "battle/logic/step_board.h"
#include "battle/turn/helpers/floor_order_rules.h"

namespace {

using namespace tobiro;
using tobiro::battle::turn::floor_order_rules_t;

using FloorOrderRules = range_kit::StepBoard;

TEST_F(FloorOrderRules, RoomsComeFromTheBattlesFloor)
{
  // Zeros draw room 0 and blanks the corridor: (2, 2) is a zero, while (5, 2) falls on a blank.
  battle::system_t& system = board_with_doorways({"#######", "#000###", "#000   ", "#000###", "#######"});
  const floor_order_rules_t rules(system);
  EXPECT_EQ(rules.room_of({2, 2}), 0);
  EXPECT_EQ(rules.room_of({5, 2}), -1) << "a corridor";
  EXPECT_EQ(rules.room_of({-1, 2}), -1) << "off the grid";
  battle_kit::stand_in_unit_t a;
  battle_kit::stand_in_unit_t b;
  EXPECT_FALSE(rules.attack_reaches(a, b)) << "a unit without an attack of its own reaches nobody";
}

}  // namespace
