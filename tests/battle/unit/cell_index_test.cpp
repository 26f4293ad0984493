/*
 * Tests the index that finds objects by floor cell and the search for a free cell to drop
 * something on. The index tests add objects and then query by cell, by rectangle or by id, with
 * duplicates and objects off the floor mixed in. The drop tests pass a predicate that records each
 * point it is offered, so they check the order of the search as well as its result. Both halves
 * rely on exact ordering, which callers would see change if a sort lost its tie-break.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/kit/ascii_floor.h"
#include "battle/unit/cell_index.h"
#include "battle/unit/drop_cell.h"
#include "battle/unit/unit_world.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

// Floor objects on a 10 x 8 floor.
class CellIndex : public ::testing::Test {
 protected:
  // The floor size fixes the cell numbers: a cell is y * 10 + x, so (2, 1) is 12 and (5, 0) is 5.
  void SetUp() override { stratum::set_current_floor_size(10, 8); }

  std::shared_ptr<lower_t> object_at(horizontal_t<int> at)
  {
    auto o = std::make_shared<lower_t>();
    o->id = next_id++;
    o->cell = at;
    return o;
  }

  std::vector<std::int32_t> ids(const std::vector<object_ptr>& objects)
  {
    std::vector<std::int32_t> out;
    for (const object_ptr& o : objects) out.push_back(o->id);
    return out;
  }

  cell_index_t index;
  std::int32_t next_id = 0;
};

TEST_F(CellIndex, EntriesSortByCellKeepingInsertionOrderWithinACell)
{
  const auto a = object_at({2, 1}), b = object_at({5, 0}), c = object_at({2, 1});
  // a and c share cell 12 with b added between them, so the sort must bring b to the front without
  // swapping a and c.
  for (const auto& o : {a, b, c}) index.add(o);
  EXPECT_EQ(ids(index.objects_at(12)), (std::vector<std::int32_t>{a->id, c->id}));
  std::vector<std::int32_t> cells;
  for (const auto& e : index.entries()) cells.push_back(e.cell);
  EXPECT_EQ(cells, (std::vector<std::int32_t>{5, 12, 12}));
  EXPECT_EQ(index.entries()[1].object, a);

  // Writing the cell directly tells the index nothing; touch() makes it sort again. The new cell
  // is 7 * 10 + 3 = 73, and the old cell 5 must be empty.
  b->cell = {3, 7};
  index.touch();
  EXPECT_EQ(ids(index.objects_at(73)), (std::vector<std::int32_t>{b->id})) << "a move shows after a touch";
  EXPECT_TRUE(index.objects_at(5).empty());
}

TEST_F(CellIndex, ErasingByIdKeepsTheOthersInOrder)
{
  const auto a = object_at({1, 1}), b = object_at({2, 1}), c = object_at({3, 1});
  // a goes in twice, so erasing its id removes two entries and leaves b and c in their order. An
  // unknown id removes none.
  for (const auto& o : {a, b, a, c}) index.add(o);
  index.refresh();
  EXPECT_EQ(index.erase_id(99), 0u);
  EXPECT_EQ(index.erase_id(a->id), 2u);
  ASSERT_EQ(index.entries().size(), 2u);
  EXPECT_EQ(index.entries()[0].object, b);
  EXPECT_EQ(index.entries()[1].object, c);
}

TEST_F(CellIndex, TheGenerationSkipsZero)
{
  // Adding an object advances the generation. From -1 the next value would be 0, which is passed
  // over, so it reads 1.
  index.set_generation(-1);
  index.add(object_at({0, 0}));
  EXPECT_EQ(index.generation(), 1);
}

TEST_F(CellIndex, RectanglesReportEachObjectOnceAndOffFloorObjectsNowhere)
{
  // Plain arithmetic would put (-1, 3) at 3 * 10 - 1 = 29, which is the real cell (9, 2). An
  // object off the floor must not land there.
  const auto twice = object_at({5, 0}), other = object_at({6, 0}), off = object_at({-1, 3});
  for (const auto& o : {twice, other, twice, off}) index.add(o);
  std::vector<object_ptr> collected;
  // Rectangles are left, top, right, bottom with the last two excluded, so this one covers only
  // (5, 0) and (6, 0). The collecting form returns both entries of `twice` plus `other`, three in
  // all.
  index.collect_in_rect({5, 0, 7, 1}, collected);
  EXPECT_EQ(collected.size(), 3u) << "collecting keeps duplicates";
  const std::vector<object_ptr> distinct = index.objects_in_rect({5, 0, 7, 1});
  EXPECT_EQ(distinct.size(), 2u);
  const std::int32_t cells[] = {5, 6};
  EXPECT_EQ(index.objects_on_cells(cells).size(), 2u);

  // This rectangle runs past the right and bottom edges, where lookups give -1. That value must
  // not match the object off the floor.
  EXPECT_FALSE(index.any_in_rect({8, 6, 12, 9})) << "the object off the floor occupies no cell";
  EXPECT_TRUE(index.objects_at(-1).empty());
  EXPECT_FALSE(index.any_in_rect({3, 3, 3, 5})) << "empty rectangle";
  collected.clear();
  // Left is greater than right here: an inverted rectangle is treated as empty rather than swapped
  // round.
  index.collect_in_rect({7, 0, 5, 1}, collected);
  EXPECT_TRUE(collected.empty());

  const auto is_other = [&](const object_t& o) { return o.id == other->id; };
  EXPECT_EQ(ids(index.objects_in_rect_where({0, 0, 10, 1}, is_other)), (std::vector<std::int32_t>{other->id}));
  EXPECT_TRUE(index.any_in_rect_if({0, 0, 10, 1}, is_other));
  EXPECT_TRUE(index.occupied({6, 0, 7, 1}));
  // The rectangle holds only `twice`, which the predicate rejects, so cells that are occupied
  // still count as unoccupied under the filter.
  EXPECT_FALSE(index.occupied_where({5, 0, 6, 1}, is_other));
  EXPECT_TRUE(index.any_on_cells_if(cells, is_other));
  // An empty std::function throws when it is called, so a null predicate is an error and not a way
  // to accept everything.
  EXPECT_THROW(index.any_in_rect_if({0, 0, 10, 1}, nullptr), std::bad_function_call);
}

TEST_F(CellIndex, RectangleWalksGoRowByRowAndGiveMinusOneOutsideTheFloor)
{
  std::vector<std::int32_t> looked_up;
  for_each_rect_cell({8, 6, 12, 9}, [&](std::int32_t cell) { looked_up.push_back(cell); });
  // Only columns 8 and 9 of rows 6 and 7 lie on the 10 x 8 floor: 6 * 10 + 8 = 68, then 69, and 78
  // and 79 a row below. The visitor is still called for all twelve cells, so it must cope with -1.
  EXPECT_EQ(looked_up, (std::vector<std::int32_t>{68, 69, -1, -1, 78, 79, -1, -1, -1, -1, -1, -1}));
}

TEST_F(CellIndex, KeepingObjectsMovesTheAcceptedToTheFrontInOrder)
{
  std::vector<object_ptr> list{object_at({0, 0}), object_at({1, 0}), object_at({2, 0}), object_at({3, 0})};
  // The fixture numbers objects from 0, so the list holds ids 0 to 3 and the odd ones, 1 and 3,
  // are kept. The returned iterator marks the end of the kept part; the vector itself is not
  // shortened.
  const auto end = keep_objects_if(list.begin(), list.end(), [](const object_ptr& o) { return o->id % 2 == 1; });
  EXPECT_EQ(end - list.begin(), 2);
  EXPECT_EQ(list[0]->id, 1);
  EXPECT_EQ(list[1]->id, 3);
}

using DropCell = UnitFixture;

TEST_F(DropCell, TheWantedPointWhenFreeElseTheNearestRingCellElseTheCorner)
{
  const auto reference = make_unit(race_fighter, {10, 10});
  std::vector<horizontal_t<int>> tried;
  // Refuses every point while recording it, which drives the search through all its rings.
  const auto blocked = [&](horizontal_t<int> p) {
    tried.push_back(p);
    return false;
  };
  EXPECT_EQ(find_drop_cell(*reference, {3, 3}, [](horizontal_t<int>) { return true; }), (placement_t{3, 3, true}));
  // With nothing free the result is the reference's own corner and a false flag, so a caller must
  // check the flag before using the point.
  EXPECT_EQ(find_drop_cell(*reference, {12, 10}, blocked), (placement_t{10, 10, false}));
  // The wanted point, then 8 + 16 + ... + 64 ring cells.
  EXPECT_EQ(tried.size(), 1u + 8 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8));

  // Wanted straight south of the unit: the target lies a degree west of
  // the line, so after (10, 11) the western diagonal comes before the
  // eastern one.
  tried.clear();
  // Accepts the third point offered, which ends the search just after the first diagonal has been
  // tried.
  const auto free_ring = [&](horizontal_t<int> p) {
    tried.push_back(p);
    return tried.size() == 3;
  };
  const placement_t south = find_drop_cell(*reference, {10, 12}, free_ring);
  ASSERT_EQ(tried.size(), 3u);
  EXPECT_EQ(tried[1], (horizontal_t<int>{10, 11}));
  EXPECT_EQ(tried[2], (horizontal_t<int>{9, 11}));
  EXPECT_EQ(south, (placement_t{9, 11, true}));
}

TEST_F(DropCell, RingCellsAtEqualDistanceAreTriedTopRowFirst)
{
  const auto reference = make_unit(race_fighter, {10, 10});
  std::vector<horizontal_t<int>> tried;
  // Wanted on the reference's centre: the target is the point itself, and
  // the first ring's cells lie at distance 1 (four) or 2 (four corners).
  find_drop_cell(*reference, {10, 10}, [&](horizontal_t<int> p) {
    // Accepting the ninth point stops the search after the wanted point and the eight cells of the
    // first ring.
    tried.push_back(p);
    return tried.size() == 9;
  });
  ASSERT_EQ(tried.size(), 9u);
  // The nearer four come first, then the corners. Within one distance the order is by row and then
  // from left to right, so (9, 10) comes before (11, 10).
  const std::vector<horizontal_t<int>> ring{{10, 10}, {10, 9}, {9, 10}, {11, 10}, {10, 11},
                                            {9, 9},   {11, 9}, {9, 11}, {11, 11}};
  EXPECT_EQ(tried, ring);
}

TEST_F(DropCell, OnADrawnFloor)
{
  // R stands at (2, 2) and is wanted where it stands; of the two free ring
  // cells, equally far, the one in the upper row comes first although it
  // lies to the right.
  const ascii_floor_t floor{"#####", "###.#", "##R##", "#.###", "#####"};
  const auto reference = make_unit(race_fighter, floor.find('R'));
  const auto free = [&](horizontal_t<int> p) { return floor.free(p); };
  // The free cells are (3, 1) and (1, 3), both diagonal neighbours of (2, 2). The row decides
  // before the column, hence (3, 1).
  EXPECT_EQ(find_drop_cell(*reference, floor.find('R'), free), (placement_t{3, 1, true}));

  const ascii_floor_t walled{"###", "#R#", "###"};
  const auto boxed = make_unit(race_fighter, walled.find('R'));
  EXPECT_EQ(find_drop_cell(*boxed, {0, 0}, [&](horizontal_t<int> p) { return walled.free(p); }),
            (placement_t{1, 1, false}))
      << "no free cell in eight rings: the reference's corner";
}

}  // namespace
}  // namespace tobiro::battle::unit
