/*
 * Checks the spiral searches for a free cell on an open five-by-five room: a free centre is
 * returned at once, and an occupied one sends the search to the rings around it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "battle/logic/board_fixture.h"
#include "battle/turn/helpers/spiral_turn_code.h"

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
  EXPECT_EQ(code.find_free_cell_near(record, centre, 4), centre) << "a free point is its own answer";

  // Occupying the centre forces the searches below to leave it.
  put(system, centre, battle::type_word_enemy);
  // Towards (8, 3) the nearest cell of the first ring is (4, 3); towards (3, 0) it is (3, 2).
  EXPECT_EQ(code.find_free_cell(record, centre, 0, {8, 3}), (horizontal_t<int>{4, 3}))
      << "the free cell of the first ring nearest to the player";
  EXPECT_EQ(code.find_free_cell(record, centre, 0, {3, 0}), (horizontal_t<int>{3, 2}));
  const std::optional<horizontal_t<int>> unturned = code.find_free_cell(record, centre, -1, battle::no_position);
  ASSERT_TRUE(unturned) << "a search without a direction still walks the spiral";
  // Direction -1 gives the same cell as direction 8.
  EXPECT_EQ(unturned, code.find_free_cell(record, centre, 8, battle::no_position));
  EXPECT_NE(code.find_free_cell_near(record, centre, 0), code.find_free_cell_near(record, centre, 4))
      << "the search kind turns the spiral";
  EXPECT_EQ(code.find_free_cell_near(record, {-1000, -1000}, 0), std::nullopt) << "nothing free off the floor";
}

}  // namespace
