/*
 * Checks the floor that build_with makes from a map: its rooms, doorways, corridors, route graph
 * and the routes found over them. A generator callback fills a CRogueMap, either by hand
 * (two_rooms, open_area) or through the map creation functions, and build_with turns it into
 * holder.floor or returns false and leaves the holder empty. Exact answers are checked on the
 * small drawn map, where they can be counted by eye. Generated floors are checked in bulk, by a
 * digest of many routes and by reaching every room from the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawn_tiles.h"
#include "dungeon/stratum.h"

namespace tobiro::stratum {
namespace {

using ROGUE::CRogueMap;
using ROGUE::RogueBlock;
using ROGUE::RogueTip;

// Two one-block rooms joined by one corridor with a dead-end branch; the
// first room also has two open sides that lead nowhere.
void two_rooms(CRogueMap& m)
{
  // Digits are the tiles of room 0 or 1, blanks are corridor and # is wall. The corridor runs
  // along row 2 from x 4 to 7, and its branch leaves at x 5 down to (5,5).
  draw_tiles(m, {
                    "############",
                    "#000####111#",
                    "#000    111#",
                    "#000# ##111#",
                    "##### ######",
                    "##### ######",
                    "############",
                });
  m.BW = 2;
  m.BH = 1;
  RogueBlock a;
  a.kind = ROGUE::kind_room;
  // Blocks count rooms from 1, while the drawing and the floor's queries count from 0.
  a.room = 1;
  // The sides go left, up, right, down. A doorway lies one tile outside its room: room 0 spans x 1
  // to 3, so its right doorway is at x 4.
  a.sides = {ROGUE::side_closed, 2, 3, 2};
  a.doorways[ROGUE::side_up] = {2, 0};
  a.doorways[ROGUE::side_right] = {4, 2};
  a.doorways[ROGUE::side_down] = {2, 4};
  RogueBlock b;
  b.kind = ROGUE::kind_room;
  b.room = 2;
  b.sides = {3, ROGUE::side_closed, ROGUE::side_closed, ROGUE::side_closed};
  b.doorways[ROGUE::side_left] = {7, 2};
  m.blocks = {a, b};
  m.rooms = {{0, 0, 1, 1}, {1, 0, 1, 1}};
  // Given as x, y, width, height; room_rect answers with edges instead, so {1, 1, 3, 3} comes back
  // as {1, 1, 4, 4}.
  m.tile_rooms = {{1, 1, 3, 3}, {8, 1, 3, 3}};
}

// Two rooms of h rows with an open area of w x h corridor tiles between
// them, entered through one doorway of each room.
void open_area(CRogueMap& m, int w, int h)
{
  // Each row is w + 8 wide: a wall and three room tiles on either side of the open area.
  std::vector<std::string> rows(1, std::string(static_cast<std::size_t>(w) + 8, '#'));
  for (int r = 0; r < h; ++r) rows.push_back("#000" + std::string(static_cast<std::size_t>(w), ' ') + "111#");
  rows.push_back(rows.front());
  draw_tiles(m, rows);
  m.BW = 2;
  m.BH = 1;
  RogueBlock a;
  a.kind = ROGUE::kind_room;
  a.room = 1;
  a.sides = {ROGUE::side_closed, ROGUE::side_closed, 2, ROGUE::side_closed};
  a.doorways[ROGUE::side_right] = {4, 1};
  RogueBlock b;
  b.kind = ROGUE::kind_room;
  b.room = 2;
  b.sides = {2, ROGUE::side_closed, ROGUE::side_closed, ROGUE::side_closed};
  // The last open column, next to the second room's first at 4 + w. For w = 4 the doorways are at
  // x 4 and 7, and the room starts at 8.
  b.doorways[ROGUE::side_left] = {3 + w, 1};
  m.blocks = {a, b};
  m.rooms = {{0, 0, 1, 1}, {1, 0, 1, 1}};
  m.tile_rooms = {{1, 1, 3, h}, {4 + w, 1, 3, h}};
}

grid_no cell(int x, int y) { return grid_no_at(x, y); }

class StratumTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so floor() is not reached with an empty
  // holder.
  void SetUp() override { ASSERT_TRUE(build_with(holder_, {}, two_rooms)); }
  const implement_t& floor() const { return *holder_.floor; }
  stratum_holder holder_;
};

TEST_F(StratumTest, RoomsDoorwaysAndTiles)
{
  EXPECT_EQ(current_floor_width(), 12u);
  EXPECT_EQ(current_floor_cells(), 84u);
  EXPECT_EQ(floor().room_count(), 2u);
  EXPECT_EQ(floor().room_rect(0), (h_rect_t<int>{1, 1, 4, 4}));
  // Only rooms 0 and 1 exist; an index past the end or below zero gives an empty rectangle rather
  // than failing.
  EXPECT_EQ(floor().room_rect(2), (h_rect_t<int>{0, 0, 0, 0}));
  EXPECT_EQ(floor().room_rect(-1), (h_rect_t<int>{0, 0, 0, 0}));
  // The doorways come in side order, here up, right, down, with the closed left side skipped.
  EXPECT_EQ(floor().room_doorways(0), (std::vector<grid_no>{cell(2, 0), cell(4, 2), cell(2, 4)}));
  EXPECT_EQ(floor().room_doorways(1), (std::vector<grid_no>{cell(7, 2)}));
  EXPECT_TRUE(floor().room_doorways(5).empty());
  struct room_case {
    int x, y, room;
  };
  // Corridor and wall cells belong to no room, and neither do points beyond the left or right edge
  // of the 12-wide map.
  for (const room_case& c : {room_case{1, 1, 0}, {9, 3, 1}, {5, 2, -1}, {0, 0, -1}, {-1, 2, -1}, {12, 0, -1}}) {
    EXPECT_EQ(floor().room_of(grid_no_at(c.x, c.y)), c.room) << c.x << "," << c.y;
  }
  // A point off the map still yields a tile, a closed one that belongs to no room.
  const RogueTip& outside = floor().tile_at({-1, 0});
  const int source = outside.source, kind = outside.kind, room = outside.room, open = outside.open;
  EXPECT_EQ(source, -1);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(room, -1);
  EXPECT_EQ(open, 0);
}

TEST_F(StratumTest, CorridorsAndDeadEnds)
{
  struct expected_corridor {
    int a, b;
    grid_no cell_a, cell_b;
    std::size_t length;
  };
  // Lengths count cells with both ends included: x 4 to 7 makes 4. The branch from room 0 is
  // (4,2), (5,2), (5,3), (5,4), (5,5), so 5; from room 1 it has one cell more.
  const expected_corridor expected[] = {
      {0, 1, cell(4, 2), cell(7, 2), 4},  // found from room 0
      {0, 1, cell(4, 2), cell(7, 2), 4},  // and again from room 1
      {0, -1, cell(4, 2), cell(5, 5), 5},
      {1, -1, cell(7, 2), cell(5, 5), 6},
  };
  ASSERT_EQ(floor().corridors().size(), std::size(expected));
  auto it = floor().corridors().begin();
  for (const expected_corridor& e : expected) {
    const stratum_corridor& c = (it++)->second;
    EXPECT_EQ(c.room_a, e.a);
    EXPECT_EQ(c.room_b, e.b);
    EXPECT_EQ(c.cell_a, e.cell_a);
    EXPECT_EQ(c.cell_b, e.cell_b);
    EXPECT_EQ(c.cells.size(), e.length);
    EXPECT_TRUE(std::is_sorted(c.sorted.begin(), c.sorted.end()));
  }
  // Dead ends give no edge; the doorways that lead nowhere are joined directly.
  const route_graph& g = floor().graph();
  EXPECT_FALSE(g.contains(cell(5, 5)));
  // An edge through a corridor carries its path. The two doorways at x 2 are joined straight
  // across the room instead, 4 rows apart, and have none.
  EXPECT_EQ(g.at(cell(4, 2)).at(cell(7, 2)).distance, 4);
  EXPECT_NE(g.at(cell(4, 2)).at(cell(7, 2)).path, nullptr);
  EXPECT_EQ(g.at(cell(2, 0)).at(cell(2, 4)).distance, 4);
  EXPECT_EQ(g.at(cell(2, 0)).at(cell(2, 4)).path, nullptr);
}

TEST_F(StratumTest, Routes)
{
  struct route_case {
    const char* what;
    grid_no from, to;
    std::vector<grid_no> avoid;
    std::vector<grid_no> expected;
  };
  // A route lists waypoints, not every cell: start, doorways, end. Within one room it is just the
  // two ends, even when both are to be avoided. Avoiding (6,2) cuts the only link, whereas (5,4)
  // lies on the branch alone and changes nothing. An empty list means no route.
  const route_case cases[] = {
      {"same room, direct", cell(1, 1), cell(3, 3), {cell(1, 1), cell(3, 3)}, {cell(1, 1), cell(3, 3)}},
      {"room to room", cell(2, 2), cell(9, 2), {}, {cell(2, 2), cell(4, 2), cell(7, 2), cell(9, 2)}},
      {"avoiding the only corridor", cell(2, 2), cell(9, 2), {cell(6, 2)}, {}},
      {"avoiding a cell off the corridor",
       cell(2, 2),
       cell(9, 2),
       {cell(5, 4)},
       {cell(2, 2), cell(4, 2), cell(7, 2), cell(9, 2)}},
      {"from a dead end", cell(5, 4), cell(9, 2), {}, {cell(5, 4), cell(7, 2), cell(9, 2)}},
      {"into a wall", cell(2, 2), cell(0, 0), {}, {}},
  };
  for (const route_case& c : cases) {
    EXPECT_EQ(floor().route(c.from, c.to, c.avoid), c.expected) << c.what;
  }
  // The stored graph never changes.
  EXPECT_TRUE(floor().graph().contains(cell(7, 2)));
}

TEST_F(StratumTest, SecondBuildIntoAHeldHolderFails)
{
  bool called = false;
  // The refusal comes before the generator runs, so the floor already held is not disturbed.
  EXPECT_FALSE(build_with(holder_, {}, [&](CRogueMap&) { called = true; }));
  EXPECT_FALSE(called);
}

TEST(StratumBuildTest, FailedBuildLeavesHolderEmpty)
{
  stratum_holder holder;
  // An exception from the generator does not escape; it turns into false, and the same holder can
  // be tried again.
  EXPECT_FALSE(build_with(holder, {}, [](CRogueMap&) { throw std::domain_error("rouge map error."); }));
  EXPECT_FALSE(holder.floor);
  roominf_t bad;
  // 30 rooms are more than the map can be split into, which makes the real generator fail and
  // print its message.
  bad.room_count_a = bad.room_count_b = 30;
  const std::uint32_t seed[4] = {1, 2, 3, 4};
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(build_with(holder, {}, [&](CRogueMap& m) { ROGUE::CreateRogueMap(m, &bad, seed); }));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "CreateRogueMap: SplitRect error.\n");
  EXPECT_FALSE(holder.floor);
  // A generator that holds no function is refused like a failed build.
  EXPECT_FALSE(build_with(holder, {}, map_generator{}));
  EXPECT_FALSE(holder.floor);
}

// Every path through an open area is a corridor of its own: the search
// refuses such a floor once the corridors it keeps pass their budget, long
// before its steps run out (an 11 x 3 area would keep 4.3 M cells in 0.2 M
// corridors within the steps; a 12 x 4 area took 833 MB before they ran
// out).
TEST(StratumBuildTest, AnOpenAreaBetweenRoomsIsRefusedBeforeItsPathsFillMemory)
{
  stratum_holder holder;
  ASSERT_TRUE(build_with(holder, {}, [](CRogueMap& m) { open_area(m, 4, 3); }));
  EXPECT_GT(holder.floor->corridors().size(), 100u) << "a small area still builds, with many corridors";
  // The init captures copy w and h into ordinary variables, since not every compiler lets a lambda
  // capture structured bindings.
  for (const auto& [w, h] : {std::pair{11, 3}, std::pair{12, 4}}) {
    stratum_holder refused;
    EXPECT_FALSE(build_with(refused, {}, [w = w, h = h](CRogueMap& m) { open_area(m, w, h); })) << w << " x " << h;
    EXPECT_FALSE(refused.floor);
  }
}

TEST(StratumBuildTest, SingleRoomFloorHasNoCorridorsOrEdges)
{
  stratum_holder holder;
  ASSERT_TRUE(build_with(holder, {}, [](CRogueMap& m) { ROGUE::CreateSingleRoomMap(m, 21, 15); }));
  EXPECT_EQ(holder.floor->room_count(), 1u);
  // The rectangle covers the whole floor, 21 + 4 by 15 + 5, but its border belongs to no room: the
  // room's tiles start at (2,2), and (1,2) is outside.
  EXPECT_EQ(holder.floor->room_rect(0), (h_rect_t<int>{0, 0, 25, 20}));
  EXPECT_TRUE(holder.floor->corridors().empty());
  EXPECT_TRUE(holder.floor->graph().empty());
  EXPECT_EQ(holder.floor->room_of(grid_no_at(2, 2)), 0);
  EXPECT_EQ(holder.floor->room_of(grid_no_at(1, 2)), -1);
}

// Routes over many generated floors, pinned by a digest of every answer
// (waypoints and empty routes alike) recorded from a checked build.
TEST(StratumBuildTest, RoutesOverManySeedsKeepTheirRecordedAnswers)
{
  std::uint32_t lcg = 12345;
  // A fixed generator of its own keeps the queries the same on every platform. The low 8 bits are
  // dropped because they repeat quickly in this kind of generator; n must not be zero.
  const auto draw = [&lcg](std::uint32_t n) {
    lcg = lcg * 1664525u + 1013904223u;
    return (lcg >> 8) % n;
  };
  std::uint64_t digest = 1469598103934665603ull;
  // Multiplying after each xor makes the digest depend on the order of the values, not just on
  // which ones occur.
  const auto mix = [&digest](std::int32_t v) { digest = (digest ^ static_cast<std::uint32_t>(v)) * 1099511628211ull; };
  int found = 0;
  for (std::uint32_t n = 1; n <= 300; ++n) {
    const std::uint32_t seed[4] = {n * 31u, n * 7919u + 3, ~n, 0x5bd1e995u ^ (n << 3)};
    stratum_holder holder;
    ASSERT_TRUE(build_with(holder, {}, [&](CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }));
    const implement_t& f = *holder.floor;
    std::vector<grid_no> open_cells;
    // Collected in ascending cell order. The draws below index this list, so another order would
    // ask for other routes.
    for (std::uint32_t c = 0; c < f.width() * f.height(); ++c)
      if (f.tile_at(grid_point_of(grid_no{static_cast<std::int32_t>(c)})).open)
        open_cells.push_back(grid_no{static_cast<std::int32_t>(c)});
    // The order of the draws is part of the recorded answer: from, to, a count of 0 to 3, then
    // that many cells to avoid. One draw more or less shifts every later query.
    for (int q = 0; q < 20; ++q) {
      const grid_no from = open_cells[draw(static_cast<std::uint32_t>(open_cells.size()))];
      const grid_no to = open_cells[draw(static_cast<std::uint32_t>(open_cells.size()))];
      std::vector<grid_no> avoid;
      for (std::uint32_t k = draw(4); k > 0; --k)
        avoid.push_back(open_cells[draw(static_cast<std::uint32_t>(open_cells.size()))]);
      const std::vector<grid_no> way = f.route(from, to, avoid);
      // The length goes in first, so an empty route still counts, and cells cannot slide from one
      // route into the next unnoticed.
      mix(static_cast<std::int32_t>(way.size()));
      for (grid_no c : way) mix(static_cast<std::int32_t>(c));
      if (!way.empty()) {
        ++found;
        EXPECT_EQ(way.front(), from);
        EXPECT_EQ(way.back(), to);
      }
    }
  }
  // More than half of the 6000 queries must succeed, or the digest would mostly record empty
  // routes.
  EXPECT_GT(found, 300 * 20 / 2);
  EXPECT_EQ(digest, 18257071680073234938u);
}

TEST(StratumBuildTest, GeneratedFloorsConnectEveryRoom)
{
  for (std::uint32_t n = 1; n <= 200; ++n) {
    // Four words derived from n, wrapping on overflow, give each floor a different seed.
    const std::uint32_t seed[4] = {n, n * 7919u, ~n, 0x5bd1e995u ^ n};
    stratum_holder holder;
    ASSERT_TRUE(build_with(holder, {}, [&](CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }));
    const implement_t& f = *holder.floor;
    ASSERT_EQ(f.room_count(), 9u);
    // The top left corner of a room serves as its start or goal.
    const auto first_cell = [&](int room) {
      const h_rect_t<int> r = f.room_rect(room);
      return grid_no_at(r.left, r.top);
    };
    for (int room = 1; room < 9; ++room) {
      const std::vector<grid_no> way = f.route(first_cell(0), first_cell(room), {});
      ASSERT_FALSE(way.empty()) << "seed " << n << " room " << room;
      EXPECT_EQ(way.front(), first_cell(0));
      EXPECT_EQ(way.back(), first_cell(room));
    }
  }
}

}  // namespace
}  // namespace tobiro::stratum
