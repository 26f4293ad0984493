/*
 * Exercises two lookups: finding a unit in the registry's map, by predicate alone or also by
 * nearness to a reference unit, and gathering cells for a passive entry. The second puts its
 * question to the seeded_cell_search_t installed in a service slot. A recording implementation is
 * installed there for the length of one test, so that both the answer and the arguments are under
 * the test's control.
 */
#include <gtest/gtest.h>

#include <climits>

#include "battle/kit/battle_fixture.h"
#include "battle/logic/unit_map_search.h"
#include "battle/uncalled/seeded_cells.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace battle_kit;
namespace logic = tobiro::battle::logic;
using tobiro::battle::logic::battle_rng_t;
using tobiro::battle::turn::collect_entry_cells;
using tobiro::battle::turn::seeded_cell_search;
using tobiro::battle::turn::seeded_cell_search_t;
using points_t = std::vector<horizontal_t<int>>;

using UnitMapSearch = BattleFixture;

TEST_F(UnitMapSearch, FirstInKeyOrderAndNearOnlyByOverlap)
{
  auto& system = open_battle(floor_fixed);
  system.registry.units().clear();
  auto reference = add_unit(system, 0, race_enemy, {5, 5});
  auto touching = add_unit(system, 0, race_enemy, {8, 5});
  auto within_two = add_unit(system, 0, race_enemy, {7, 6});
  // The predicates take a unit by reference, so the searches have to step over a null entry before
  // calling them.
  system.registry.units()[0] = nullptr;
  const auto others = [&](const battle::unit_t& u) { return &u != reference.get(); };
  EXPECT_EQ(logic::unit_map_find_first(system.registry.units(), others)->second, touching);
  EXPECT_EQ(logic::unit_map_find_first(system.registry.units(), [](const battle::unit_t&) { return false; }),
            system.registry.units().end());

  // The margin widens the reference's half-open area on each side. From (5, 5), margin 1 spans x 4
  // to 7, which merely touches the unit at x 7; margin 2 spans 3 to 8 and overlaps it. Margin 3
  // reaches both units, and the first in key order wins, not the nearer one. Margin -3 leaves no
  // area to overlap.
  const struct {
    std::int32_t margin;
    std::shared_ptr<battle::unit_t> found;
  } rows[] = {{-3, nullptr}, {0, nullptr}, {1, nullptr}, {2, within_two}, {3, touching}};
  for (const auto& r : rows) {
    const auto it = logic::unit_map_find_first_near(system.registry.units(), others, *reference, r.margin);
    EXPECT_EQ(it == system.registry.units().end() ? nullptr : it->second, r.found) << r.margin;
  }
}

// Answers the cells it was set up with and notes the holders it saw.
struct recording_cell_search_t : seeded_cell_search_t {
  points_t seeded_cell_query(battle_rng_t& holder, bool flag, std::int32_t value) override
  {
    // The holder comes by reference; the copy preserves its state as it was at the call.
    holders.push_back(holder);
    flags.push_back(flag);
    values.push_back(value);
    return answer;
  }
  points_t answer;
  std::vector<battle_rng_t> holders;
  std::vector<bool> flags;
  std::vector<std::int32_t> values;
};

// The three numbers are compared with the filter's three places in order; seed_id decides the
// state the random holder starts from.
info::passiveinf_t entry(std::int32_t arg, std::int32_t int0, std::int32_t int1, std::int32_t seed_id)
{
  info::passiveinf_t e{};
  e.target1 = arg;
  e.target2 = int0;
  e.target3 = int1;
  e.skill_id = seed_id;
  return e;
}

TEST(SeededCells, EachPassingEntryGetsAFreshHolderAndItsCellsAreAppended)
{
  recording_cell_search_t search;
  const scoped_install<seeded_cell_search_t> installed(seeded_cell_search(), search);
  search.answer = {{1, 2}, {3, 4}};
  points_t cells;
  // In a filter, 0 accepts any number, a positive value demands equality and a negative one
  // demands a difference: 5 passes 0, 7 equals 7, and 4 is not 3.
  EXPECT_TRUE(collect_entry_cells({0, 7, -3}, 42, cells, entry(5, 7, 4, 0x22000010)));
  EXPECT_EQ(cells, search.answer);
  ASSERT_EQ(search.holders.size(), 1u);
  EXPECT_EQ(search.holders[0].skill_id, 0x22000010);
  EXPECT_EQ(search.holders[0].state.value(), battle_rng_t::fixed_seed);
  EXPECT_FALSE(search.flags[0]);
  EXPECT_EQ(search.values[0], 42);

  search.answer = {{5, 6}};
  EXPECT_TRUE(collect_entry_cells({0, 0, 0}, 42, cells, entry(1, 1, 1, 0)));
  EXPECT_EQ(cells, (points_t{{1, 2}, {3, 4}, {5, 6}}));
  EXPECT_EQ(search.holders[1].state.value(), 0u) << "id 0 draws from a zero state";

  const struct {
    // One place fails per row: 5 is not 6, 7 is the excluded value, and 4 is not 3.
    std::array<std::int32_t, 3> filter;
    info::passiveinf_t entry;
  } refused[] = {{{6, 0, 0}, entry(5, 7, 4, 1)}, {{0, -7, 0}, entry(5, 7, 4, 1)}, {{0, 0, 3}, entry(5, 7, 4, 1)}};
  for (const auto& r : refused) EXPECT_FALSE(collect_entry_cells(r.filter, 42, cells, r.entry));
  EXPECT_EQ(search.holders.size(), 2u) << "a refused entry asks for no cells";

  search.answer.clear();
  EXPECT_FALSE(collect_entry_cells({0, 0, 0}, 42, cells, entry(5, 7, 4, 1))) << "no cells: the walk goes on";
  EXPECT_EQ(cells.size(), 3u);
}

TEST(SeededCells, WithoutTheSearchNoCellsAreProposed)
{
  points_t cells;
  EXPECT_FALSE(collect_entry_cells({0, 0, 0}, 1, cells, entry(1, 1, 1, 1)));
  EXPECT_TRUE(cells.empty());
}

}  // namespace
