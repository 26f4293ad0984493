/*
 * Checks whether an actor can target a unit, given a side type, a list of cells and, when asked,
 * sight. Boards are drawn as text, with digits for room cells and blanks for corridor. Calls with
 * the full cell list isolate sight, and calls with sight off isolate the list and the side filter.
 */
#include "battle/logic/visibility.h"
#include "battle/logic/board_fixture.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::as_points;
using range_kit::BoardTest;
using range_kit::points;

// Walls are included, so the list covers the whole board and a refusal has to come from another
// check.
cell_list_t every_cell(int width, int height)
{
  cell_list_t cells;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) cells.push_back({x, y});
  return cells;
}

TEST_F(BoardTest, SightFromACorridor)
{
  struct sight_case {
    const char* what;
    std::vector<std::string> rows;
    tobiro::horizontal_t<int> target;
    bool seen;
  };
  const std::vector<std::string> open{"#######", "#     #", "#     #", "#     #", "#     #", "#######"};
  // The diagonal from (1, 1) to (4, 4) passes (2, 2) and (3, 3). This board closes the first of
  // them, and blocked_far the second.
  const std::vector<std::string> blocked{"#######", "#     #", "# #   #", "#     #", "#     #", "#######"};
  const std::vector<std::string> blocked_far{"#######", "#     #", "#     #", "#  #  #", "#     #", "#######"};
  const sight_case cases[] = {
      {"a diagonal with both cells between open", open, {4, 4}, true},
      {"a diagonal with the first cell between closed", blocked, {4, 4}, false},
      {"a diagonal with the second cell between closed", blocked_far, {4, 4}, false},
      {"(3, 1) away", open, {4, 2}, false},
      {"the same row, whatever lies between", {"#######", "# ### #", "#######"}, {5, 1}, true},
      {"a touching cell", blocked, {2, 2}, true},
  };
  for (const sight_case& c : cases) {
    auto& system = board(c.rows);
    auto actor = put(system, {1, 1}, 0x01);
    auto target = put(system, c.target, 0x100);
    const cell_list_t cells = every_cell(int(c.rows[0].size()), int(c.rows.size()));
    // The same call without sight succeeds for each case, so a false here is down to sight and not
    // to side type 3 or the list.
    EXPECT_EQ(can_target_with_cells(*actor, *target, 3, true, cells), c.seen) << c.what;
    EXPECT_TRUE(can_target_with_cells(*actor, *target, 3, false, cells)) << c.what << ": without sight";
    // The next case builds its own board, so this battle is released first and its units do not
    // carry over.
    tobiro::battle::battle_release();
  }
}

TEST_F(BoardTest, SightFromARoomAndAgainstTheList)
{
  auto& system = board({"########", "#000#11#", "#000#11#", "#0   11#", "########"});
  auto actor = put(system, {1, 1}, 0x01);
  auto in_room = put(system, {6, 1}, 0x100);
  auto in_corridor = put(system, {4, 3}, 0x100);
  const cell_list_t cells = every_cell(8, 5);
  // The actor is in room 0 and the target in room 1, with the wall at x = 4 between them.
  EXPECT_TRUE(can_target_with_cells(*actor, *in_room, 3, true, cells)) << "rooms see into rooms through walls";
  EXPECT_FALSE(can_target_with_cells(*actor, *in_corridor, 3, true, cells)) << "(3, 2) away in a corridor";
  const cell_list_t one{{6, 1}};
  EXPECT_TRUE(can_target_with_cells(*actor, *in_room, 3, false, one));
  EXPECT_FALSE(can_target_with_cells(*actor, *in_corridor, 3, false, one)) << "none of its cells is listed";
  EXPECT_FALSE(can_target_with_cells(*actor, *in_room, 1, false, one)) << "the side filter comes first";
}

}  // namespace
