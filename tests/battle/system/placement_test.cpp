// Where objects put at random may go: the candidate cells, the margin
// around the player, the excluded rooms and doorways, room balancing and
// the directions of records that face two ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/kit/battle_fixture.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// Each test loads a floor, puts units on it and asks population.placement_cells for candidate
// cells, then checks that list or hands it to pick_place, which tries it from the back. The floor
// and the registered units are the shared state: the player's cell steers the margin and the
// excluded room, and other units steer the order of the list and the balancing. The units must
// therefore stand before the cells are asked for. This predicate accepts each cell, so that where
// it is used the result rests on the list alone.
const population_t::placement_test_t any_cell = [](const info::unitinf_t&, horizontal_t<int>) { return true; };

class PlacementTest : public BattleFixture {
 protected:
  const stratum::implement_t& floor_of(system_t& system) { return *system.floor(); }

  // Cells are numbered row by row, cell = x + y * width. On a floor 56 wide, cell 115 is {3, 2},
  // since 2 * 56 + 3 = 115.
  horizontal_t<int> point(system_t& system, std::int32_t cell)
  {
    const auto w = std::int32_t(system.floor()->width());
    return {cell % w, cell / w};
  }

  // Tiles hold their room number plus one, with values below 1 outside the rooms. The result is
  // the index that room_rect and room_doorways take, and it is negative in a corridor.
  int room_at(system_t& system, horizontal_t<int> p) { return system.floor()->tile_at(p).room - 1; }

  // A single room of w × h open cells.
  system_t& single_room(std::int32_t w, std::int32_t h)
  {
    // The load is checked with EXPECT because ASSERT returns without a value and cannot stand in a
    // function that returns a reference.
    system_t& system = open_battle();
    EXPECT_TRUE(system.strata.load_fixed_stratum(w, h, "cave", 2, false));
    return system;
  }

  // The room's first open cell, row by row.
  horizontal_t<int> room_corner(system_t& system)
  {
    // The room need not begin at {0, 0}, so tests add this corner to their positions inside the
    // room. With no open cell the result is empty_point.
    const stratum::implement_t& f = *system.floor();
    for (std::int32_t y = 0; y < std::int32_t(f.height()); ++y)
      for (std::int32_t x = 0; x < std::int32_t(f.width()); ++x)
        if (f.tile_at({x, y}).open) return {x, y};
    return empty_point;
  }

  std::shared_ptr<stand_in_unit_t> player_at(system_t& system, horizontal_t<int> cell)
  {
    return add_unit(system, unit_type_player, race_player, cell, {}, true);
  }
};

TEST_F(PlacementTest, NoCandidateEverTouchesADoorwayOnGeneratedFloors)
{
  struct filter_case {
    bool corridors, rooms;
  };
  const filter_case filters[] = {{false, false}, {true, false}, {false, true}};
  // Counts the floors that had doorways. Without it the test would pass on floors that have none,
  // where the doorstep check proves nothing.
  int floors_with_doorways = 0;
  for (const int floor : {floor_plain, floor_snow}) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
      system_t& system = open_battle(floor);
      // The seeds are set before the load so that each round can get a floor of its own. From seed
      // 2 on the product wraps modulo 2^32, which is defined for unsigned numbers: 2 gives
      // 1013904226.
      system.streams.seeds = {seed * 2654435761u, seed, ~seed, 7};
      ASSERT_TRUE(system.strata.load_stratum(false)) << floor << " " << seed;
      const stratum::implement_t& f = floor_of(system);
      std::set<std::int32_t> doorstep;
      for (int room = 0; room < int(f.room_count()); ++room)
        for (const stratum::grid_no d : f.room_doorways(room)) {
          const horizontal_t<int> p = point(system, std::int32_t(d));
          // Blocks the doorway and its eight neighbours. On a floor 10 wide a doorway at {5, 4}
          // gives the cells 34 to 36, 44 to 46 and 54 to 56.
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) doorstep.insert(p.x + dx + (p.y + dy) * std::int32_t(f.width()));
        }
      floors_with_doorways += doorstep.empty() ? 0 : 1;
      for (const filter_case& c : filters) {
        const std::vector<std::int32_t> cells =
            system.population.placement_cells({.corridors_only = c.corridors, .rooms_only = c.rooms});
        std::set<std::int32_t> seen;
        for (const std::int32_t cell : cells) {
          const horizontal_t<int> p = point(system, cell);
          const bool open = f.tile_at(p).open != 0;
          const int tile_room = f.tile_at(p).room;
          EXPECT_EQ(doorstep.count(cell), 0u) << floor << " " << seed << " cell " << cell;
          // insert reports false for a cell already in the set, so a candidate listed twice fails
          // here.
          EXPECT_TRUE(seen.insert(cell).second) << "twice: " << cell;
          // With rooms_only the room number alone is checked; the other two filters are checked
          // for an open tile instead.
          if (c.rooms) {
            EXPECT_GE(room_at(system, p), 0) << cell;
          } else {
            EXPECT_TRUE(open) << cell;
          }
          if (c.corridors) {
            EXPECT_LT(tile_room, 1) << cell;
          }
        }
      }
      // Ends the battle before the next round opens one. The references system and f are taken
      // anew in each round.
      battle_release();
    }
  }
  EXPECT_GT(floors_with_doorways, 0) << "the floors tested had no doorways";
}

// Ten cells are the least that count as candidates: 3 × 3 gives none, while 3 × 4 gives all
// twelve.
TEST_F(PlacementTest, TooFewCellsGiveNoCandidatesAndNoPlace)
{
  system_t& nine = single_room(3, 3);
  EXPECT_TRUE(nine.population.placement_cells({}).empty());
  battle_release();
  EXPECT_EQ(single_room(3, 4).population.placement_cells({}).size(), 12u);
  battle_release();
  system_t& system = open_battle();  // no floor: no room at all
  horizontal_t<int> pos = empty_point;
  // 8 lies outside the directions 0 to 7 and stands for one not yet chosen. It would still be 8
  // below if nothing were drawn.
  std::int32_t dir = 8;
  EXPECT_FALSE(system.population.find_place(*data::find_unitinf(race_enemy), pos, dir, 0, false, 0.0, any_cell));
  EXPECT_EQ(pos, empty_point);
  EXPECT_LT(dir, 8) << "the direction is drawn all the same";
}

TEST_F(PlacementTest, TheMarginAroundThePlayerShrinksUntilTenCellsRemain)
{
  struct margin_case {
    std::int32_t w, h;
    horizontal_t<int> player;  // inside the room
    std::size_t expected;      // cells left at the margin that keeps ten
  };
  // A margin of m takes the square of side 2m + 1 around the player, cut off at the room's edge,
  // and even 0 takes the player's own cell. The margin starts at 3 and drops by one while fewer
  // than ten cells remain. In the 7 × 5 room, 3 covers all 35 cells and 2 covers 25, which leaves
  // exactly ten.
  const margin_case cases[] = {
      {9, 9, {4, 4}, 81 - 49},  // 3 keeps 32
      {7, 5, {3, 2}, 35 - 25},  // 3 takes every cell, 2 keeps 10
      {5, 4, {2, 1}, 20 - 9},   // 2 takes every cell, 1 keeps 11
      {4, 3, {1, 1}, 12 - 1},   // 1 keeps 3, 0 keeps 11
      {2, 5, {0, 0}, 0},        // even 0 keeps 9: none
  };
  for (const margin_case& c : cases) {
    system_t& system = single_room(c.w, c.h);
    const horizontal_t<int> corner = room_corner(system);
    player_at(system, {corner.x + c.player.x, corner.y + c.player.y});
    const std::vector<std::int32_t> cells = system.population.placement_cells({.margin = 3});
    EXPECT_EQ(cells.size(), c.expected) << c.w << "x" << c.h;
    battle_release();
  }
}

TEST_F(PlacementTest, ThePlayersRoomIsExcludedAndRoomZeroForAPlayerInACorridor)
{
  system_t& system = open_battle(floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  const stratum::implement_t& f = floor_of(system);
  ASSERT_GT(f.room_count(), 1u);
  horizontal_t<int> corridor = empty_point;
  // The break below leaves only the inner loop, so the outer one also stops once a corridor cell
  // is found.
  for (std::int32_t y = 0; y < std::int32_t(f.height()) && corridor == empty_point; ++y)
    for (std::int32_t x = 0; x < std::int32_t(f.width()); ++x)
      if (f.tile_at({x, y}).open && f.tile_at({x, y}).room < 1) {
        corridor = {x, y};
        break;
      }
  ASSERT_NE(corridor, empty_point);
  const h_rect_t<int> room1 = f.room_rect(1);
  const auto rooms_hit = [&](const std::vector<std::int32_t>& cells) {
    std::set<int> rooms;
    for (const std::int32_t cell : cells) rooms.insert(room_at(system, point(system, cell)));
    return rooms;
  };
  const auto player = player_at(system, corridor);
  // The player stands in no room here, yet room 0 is left out and room 1 stays.
  std::set<int> rooms = rooms_hit(system.population.placement_cells({.exclude_player_room = true, .rooms_only = true}));
  EXPECT_EQ(rooms.count(0), 0u);
  EXPECT_EQ(rooms.count(1), 1u);
  // Moving the unit is enough: the excluded room follows from the player's cell at the time of the
  // call, so now room 1 drops out and room 0 returns.
  player->cell = {room1.left, room1.top};
  rooms = rooms_hit(system.population.placement_cells({.exclude_player_room = true, .rooms_only = true}));
  EXPECT_EQ(rooms.count(0), 1u);
  EXPECT_EQ(rooms.count(1), 0u);
}

TEST_F(PlacementTest, CellsUnderUnitsComeFirstSoTheyAreTakenLast)
{
  system_t& system = single_room(6, 6);
  const horizontal_t<int> corner = room_corner(system);
  const auto a = add_unit(system, unit_type_enemy, race_enemy, corner);
  const auto b = add_unit(system, unit_type_enemy, race_enemy, {corner.x + 5, corner.y + 5});
  const std::vector<std::int32_t> cells = system.population.placement_cells({});
  // Cells with units on them stay candidates, so all 36 are listed. They only move to the front,
  // which pick_place reaches last.
  ASSERT_EQ(cells.size(), 36u);
  const auto w = std::int32_t(system.floor()->width());
  // Compared as a set because the order of the two occupied cells between themselves is left open.
  const std::set<std::int32_t> front(cells.begin(), cells.begin() + 2);
  EXPECT_EQ(front, (std::set<std::int32_t>{a->cell.x + a->cell.y * w, b->cell.x + b->cell.y * w}));
}

TEST_F(PlacementTest, BalancingFillsARoomHoldingTheFewest)
{
  system_t& system = open_battle(floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  const stratum::implement_t& f = floor_of(system);
  ASSERT_GE(f.room_count(), 3u);
  const info::unitinf_t& enemy = *data::find_unitinf(race_enemy);
  for (int empty_room = 0; empty_room < int(f.room_count()); ++empty_room) {
    // Drops the enemies of the round before, which would otherwise still count for their rooms.
    system.registry.units().clear();
    for (int room = 0; room < int(f.room_count()); ++room) {
      // Each room but one gets an enemy. With three rooms and empty_room 1 the counts are 1, 0 and
      // 1, so the place must lie in room 1.
      if (room == empty_room) continue;
      const h_rect_t<int> r = f.room_rect(room);
      add_unit(system, unit_type_enemy, race_enemy, {r.left, r.top});
    }
    const std::vector<std::int32_t> cells = system.population.placement_cells({.rooms_only = true});
    ASSERT_FALSE(cells.empty());
    horizontal_t<int> pos = empty_point;
    std::int32_t dir = 0;
    // The 1.0 asks for balancing. The tests that rely on the order of the list pass 0.0.
    ASSERT_TRUE(system.population.pick_place(enemy, pos, dir, cells, 1.0, any_cell));
    EXPECT_EQ(room_at(system, pos), empty_room);
  }
}

TEST_F(PlacementTest, PlaceIsTheLastCandidateTheTestAcceptsAndASetPlaceStays)
{
  system_t& system = single_room(6, 6);
  const info::unitinf_t& enemy = *data::find_unitinf(race_enemy);
  const std::vector<std::int32_t> cells = system.population.placement_cells({});
  ASSERT_EQ(cells.size(), 36u);
  // Refusing the last candidate forces a step back: of 36 cells, index 35 is refused and index 34
  // is taken.
  const horizontal_t<int> refused = point(system, cells.back());
  horizontal_t<int> pos = empty_point;
  std::int32_t dir = 2;
  ASSERT_TRUE(system.population.pick_place(enemy, pos, dir, cells, 0.0,
                                           [&](const info::unitinf_t&, horizontal_t<int> p) { return p != refused; }));
  EXPECT_EQ(pos, point(system, cells[cells.size() - 2]));
  EXPECT_EQ(dir, 2);
  // A position other than empty_point counts as already set and comes back unchanged with success.
  const horizontal_t<int> kept{1, 1};
  pos = kept;
  EXPECT_TRUE(system.population.pick_place(enemy, pos, dir, cells, 0.0, any_cell));
  EXPECT_EQ(pos, kept);
  pos = empty_point;
  // When every candidate is refused the call fails and leaves pos unset.
  EXPECT_FALSE(system.population.pick_place(enemy, pos, dir, cells, 0.0,
                                            [](const info::unitinf_t&, horizontal_t<int>) { return false; }));
  EXPECT_EQ(pos, empty_point);
}

TEST_F(PlacementTest, ARecordFacingTwoWaysFacesThreeOrFive)
{
  system_t& system = single_room(6, 6);
  // A copy, so that setting the flag does not change the record other code finds through
  // find_unitinf.
  info::unitinf_t two_way = *data::find_unitinf(race_enemy);
  two_way.flags73 |= 1;
  std::set<std::int32_t> dirs;
  for (int i = 0; i < 40; ++i) {
    horizontal_t<int> pos = empty_point;
    // Reset in each round, because a direction already below 8 would be kept and not drawn again.
    std::int32_t dir = 8;
    ASSERT_TRUE(system.population.find_place(two_way, pos, dir, 0, false, 0.0, any_cell));
    dirs.insert(dir);
  }
  // Both directions must turn up within the 40 rounds. If they are equally likely, one is missing
  // with a chance of 2 in 2^40.
  EXPECT_EQ(dirs, (std::set<std::int32_t>{3, 5}));
}

}  // namespace
}  // namespace tobiro::battle
