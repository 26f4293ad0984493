/*
 * Checks how a snapshot of unit cells is compared with the board to find the units that moved. A
 * comparison reports the differences, takes the present cells as the new baseline and drains a
 * separate register of units that were marked as moved. Refreshing empties that register too, but
 * retakes the cells only when the set of units has changed. The order of moves, comparisons and
 * refreshes in each test is therefore what decides its result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/logic/actions/moved_units.h"
#include "battle/turn/helpers/cell_snapshot.h"
#include "battle/turn/turn_board.h"
#include "dungeon/grid.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using turn_kit::TurnBoard;
namespace act = tobiro::battle::act;
namespace unit = tobiro::battle::unit;

std::vector<std::int32_t> ids(const unit_moves_t& moves)
{
  std::vector<std::int32_t> out;
  for (const auto& [id, entry] : moves.units) out.push_back(id);
  return out;
}

using CellSnapshot = TurnBoard;

TEST_F(CellSnapshot, ReportsUnitsOnANewCellInIdOrderWithTheirOldCell)
{
  const auto first = enemy({4, 2});
  const auto second = enemy({6, 2});
  const auto back = enemy({8, 2});
  cell_snapshot_t snapshot = snapshot_unit_cells(*system);
  const std::int32_t first_cell = unit_cell(*first);
  // The second unit moves before the first, so a result in order of movement would differ from the
  // expected order by id.
  second->set_position({6, 3});
  first->set_position({4, 3});
  back->set_position({8, 3});
  // This unit is back on its old cell before the comparison, which sees only end positions and
  // leaves it out.
  back->set_position({8, 2});
  const unit_moves_t moves = moved_units(snapshot);
  EXPECT_EQ(ids(moves), (std::vector<std::int32_t>{first->id, second->id}));
  EXPECT_EQ(moves.units.at(first->id).old_cell, first_cell);
  EXPECT_FALSE(moves.changed);
  // The snapshot took the new cells.
  EXPECT_TRUE(moved_units(snapshot).units.empty());
  // A move after a comparison that found none still shows.
  second->set_position({6, 2});
  // Had the snapshot kept the cell from the start, {6, 2}, this return to it would look like
  // standing still.
  EXPECT_EQ(ids(moved_units(snapshot)), (std::vector<std::int32_t>{second->id}));
}

TEST_F(CellSnapshot, ARegisteredUnitSetsChangedAndKeepsItsPresentCell)
{
  const auto pushed = enemy({4, 2});
  cell_snapshot_t snapshot = snapshot_unit_cells(*system);
  // The unit has not moved, so it can reach the result only through the register.
  battle::logic::add_moved_unit(*pushed);
  const unit_moves_t moves = moved_units(snapshot);
  ASSERT_EQ(ids(moves), (std::vector<std::int32_t>{pushed->id}));
  EXPECT_EQ(moves.units.at(pushed->id).old_cell, unit_cell(*pushed));
  EXPECT_TRUE(moves.changed);
  EXPECT_TRUE(battle::logic::moved_units().empty());
}

TEST_F(CellSnapshot, ARefreshKeepsTheCellsUntilTheUnitMapChanges)
{
  const auto walker = enemy({4, 2});
  cell_snapshot_t snapshot = snapshot_unit_cells(*system);
  walker->set_position({5, 2});
  battle::logic::add_moved_unit(*walker);
  refresh_snapshot(snapshot, *system);
  EXPECT_TRUE(battle::logic::moved_units().empty());
  // The register is already empty here; the walker is found because the refresh kept its old cell,
  // {4, 2}.
  EXPECT_EQ(ids(moved_units(snapshot)), (std::vector<std::int32_t>{walker->id}));

  walker->set_position({6, 2});
  const auto newcomer = enemy({8, 2});
  // The newcomer changes the unit map, so all cells are retaken and the walker's step to {6, 2} is
  // absorbed unreported.
  refresh_snapshot(snapshot, *system);
  newcomer->set_position({8, 3});
  EXPECT_EQ(ids(moved_units(snapshot)), (std::vector<std::int32_t>{newcomer->id}));
}

// A cell's number depends on the floor's width too: the units standing
// still while the floor is resized (the player among them) are on new
// cells, and one that stands off the smaller floor has none.
TEST_F(CellSnapshot, AResizedFloorRenumbersTheCellsOfUnitsThatStoodStill)
{
  const std::uint32_t width = stratum::current_floor_width();
  const std::uint32_t height = stratum::current_floor_height();
  const auto near = enemy({4, 2});
  const auto far = enemy({8, 3});
  cell_snapshot_t snapshot = snapshot_unit_cells(*system);
  const std::int32_t near_cell = unit_cell(*near);
  stratum::set_current_floor_size(6, 6);
  const unit_moves_t moves = moved_units(snapshot);
  // The size is shared state. Restoring it before the checks makes unit_cell(*far) use the
  // original width, and gives the last comparison a second renumbering to find.
  stratum::set_current_floor_size(width, height);
  const std::vector<std::int32_t> all{player->id, near->id, far->id};
  EXPECT_EQ(ids(moves), all);
  EXPECT_EQ(moves.units.at(near->id).old_cell, near_cell);
  EXPECT_EQ(moves.units.at(far->id).old_cell, unit_cell(*far));
  // The snapshot took the cells of the resized floor.
  EXPECT_EQ(ids(moved_units(snapshot)), all);
}

}  // namespace
