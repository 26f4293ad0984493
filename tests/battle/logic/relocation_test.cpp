/*
 * Runs warps through start_warping, which places the unit at its destination and returns a strong
 * reference to a record, while the list passed in receives a weak one. Landing follows through
 * land() or, failing that, when the last strong reference goes. The cases cover a plain unit, a
 * unit held by another, a holder with a mark, and a unit that died before the warp began.
 */
#include "battle/logic/relocation.h"

#include "battle/logic/step_board.h"
#include "battle/unit/hug.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::StepBoard;

using Relocation = StepBoard;

warpable_t candidate_for(const std::shared_ptr<battle_kit::test_unit_t>& unit, int x, int y, int dir)
{
  warpable_t c;
  c.destination = {x, y, dir};
  c.mover = unit;
  c.link = unit;
  return c;
}

TEST_F(Relocation, TheUnitIsPlacedAtOnceAndLandsOnce)
{
  auto& system = board({"#######", "#00000#", "#00000#", "#######"});
  auto unit = put(system, {1, 1}, 0x100);
  std::vector<std::weak_ptr<warping_t>> in_progress;
  auto warp = start_warping(candidate_for(unit, 4, 2, 6), in_progress);
  ASSERT_EQ(in_progress.size(), 1u);
  EXPECT_EQ(in_progress[0].lock(), warp);
  EXPECT_EQ(unit->area(), (tobiro::h_rect_t<int>{4, 2, 5, 3}));
  EXPECT_EQ(unit->dir, 6);
  EXPECT_EQ(warp->lock_link(), unit);

  warp->land();
  // Takes the unit off its destination (4, 2), so that a repeated landing would show as a jump
  // away from (1, 1).
  unit->set_position({1, 1});
  warp->land();
  warp.reset();
  EXPECT_EQ(unit->area().left, 1) << "neither a second landing nor the end of the record moves it again";
  EXPECT_TRUE(in_progress[0].expired()) << "the owner keeps no strong reference";
}

TEST_F(Relocation, AHeldUnitLandsOnItsHoldersCellAndAHolderKeepsItsMark)
{
  auto& system = board({"#######", "#00000#", "#00000#", "#######"});
  auto held = put(system, {1, 1}, 0x100);
  auto holder = put(system, {2, 1}, 0x100);
  tobiro::battle::unit::make_hug(*held, *holder);
  std::vector<std::weak_ptr<warping_t>> in_progress;
  {
    auto warp = start_warping(candidate_for(held, 5, 2, 0), in_progress);
    EXPECT_EQ(held->area().left, 5) << "placed at the destination first";
  }
  EXPECT_EQ(held->area(), holder->area()) << "the record's end lands it on the holder";
  EXPECT_EQ(held->dir, 6) << "facing from the destination toward the holder";

  // The landing cell is now the mark and not the destination (5, 1), while direction 2 still comes
  // from the candidate.
  holder->hug->mark_a = {3, 2};
  start_warping(candidate_for(holder, 5, 1, 2), in_progress)->land();
  EXPECT_EQ(holder->area().left, 3);
  EXPECT_EQ(holder->area().top, 2);
  EXPECT_EQ(holder->dir, 2);
}

TEST_F(Relocation, ADeadUnitIsNeitherPlacedNorLanded)
{
  auto& system = board({"#####", "#000#", "#####"});
  auto unit = put(system, {1, 1}, 0x100);
  const warpable_t candidate = candidate_for(unit, 3, 1, 2);
  // Both the registry's reference and the local one have to go: the candidate's mover and link do
  // not keep the unit alive, so lock_link() gives null below.
  system.registry.units().clear();
  unit.reset();
  std::vector<std::weak_ptr<warping_t>> in_progress;
  auto warp = start_warping(candidate, in_progress);
  EXPECT_EQ(warp->lock_link(), nullptr);
  warp->land();
  warp.reset();
}

}  // namespace
