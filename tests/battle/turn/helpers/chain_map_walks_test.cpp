/*
 * Checks the queries that walk a battle's unit chain: which units are flagged, touch a rectangle,
 * stand near another or share its cell, and how visits to pairs are ordered. Each test builds its
 * own chain, whose order decides the order of the results. The chain does not keep units alive, so
 * the fixture owns them, and a unit without an owner leaves an expired entry that the outermost
 * walk removes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "battle/kit/stand_in_unit.h"
#include "battle/logic/grid_queries.h"
#include "battle/logic/unit_chain_walks.h"
#include "battle/system/unit_chain.h"
#include "battle/turn/helpers/chain_map_walks.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::turn;
using namespace tobiro::battle::logic;
using battle_kit::stand_in_unit_t;

// A unit the rules treat as marked: it cannot be seen.
class hidden_unit_t : public stand_in_unit_t {
 public:
  bool is_visible() const override { return false; }
};

// Ids and key orders both count up from 1 in order of creation, so an expected list of ids also
// states the order in which the chain is walked.
struct walk_fixture_t {
  battle::unit_chain_t chain;
  std::vector<std::shared_ptr<stand_in_unit_t>> units;

  template <class Unit = stand_in_unit_t>
  std::shared_ptr<Unit> add(horizontal_t<int> cell, double hp = 10.0)
  {
    auto u = std::make_shared<Unit>();
    u->id = static_cast<std::int32_t>(units.size() + 1);
    u->key = {static_cast<std::uint32_t>(units.size() + 1), false};
    u->cell = cell;
    u->hp_value = hp;
    // The id and key are filled in first because the chain places a unit by its key.
    chain.register_unit(u);
    // This is the lasting reference; without it the unit would expire once the caller dropped the
    // returned pointer.
    units.push_back(u);
    return u;
  }
};

std::vector<std::int32_t> ids_of(const std::vector<chain_unit_t>& units)
{
  std::vector<std::int32_t> ids;
  for (const auto& u : units) ids.push_back(u->id);
  return ids;
}

TEST(ChainMapWalks, OnlyAStandingUnitCountsAsFlagged)
{
  walk_fixture_t f;
  f.add({0, 0}, 0.5)->passives.insert(134);
  f.add({1, 0}, 5.0);
  EXPECT_FALSE(any_standing_flagged_unit(f.chain)) << "below 1 HP the passive does not count";
  // Exactly 1 HP counts as standing. The unit with 5 HP has no passive and the first has too
  // little HP, so neither could answer for this one.
  f.add({2, 0}, 1.0)->passives.insert(134);
  EXPECT_TRUE(any_standing_flagged_unit(f.chain));
}

TEST(ChainMapWalks, TouchingGrowsTheRectangleAndIgnoresMarkedUnits)
{
  struct case_t {
    horizontal_t<int> cell;
    std::int32_t margin;
    bool touches;
  };
  // The right and bottom edges are exclusive, so this covers cells 4 and 5 on each axis. A margin
  // of 1 widens that to 3 through 6, which takes in {6, 5} but neither {2, 2} nor {7, 7}.
  const h_rect_t<int> rect{4, 4, 6, 6};
  for (const case_t& c : {case_t{{5, 5}, 0, true}, case_t{{6, 5}, 0, false}, case_t{{6, 5}, 1, true},
                          case_t{{2, 2}, 1, false}, case_t{{2, 2}, 2, true}, case_t{{7, 7}, 1, false}}) {
    walk_fixture_t f;
    f.add(c.cell);
    EXPECT_EQ(any_unit_touching(f.chain, rect, c.margin), c.touches) << c.cell.x << "," << c.cell.y << " " << c.margin;
  }
  walk_fixture_t marked;
  marked.add<hidden_unit_t>({5, 5});
  EXPECT_FALSE(any_unit_touching(marked.chain, rect, 0));
}

TEST(ChainMapWalks, NearUnitsAreFilteredByMarkUnlessUnfiltered)
{
  walk_fixture_t f;
  const auto centre = f.add({5, 5});
  f.add<hidden_unit_t>({6, 5});
  const near_options_t options{1, true};
  EXPECT_TRUE(any_unit_near(f.chain, *centre, -1, options)) << "the unit itself is near";
  // The centre is near itself and would answer every query, so the chain is rebuilt with the
  // hidden unit alone.
  f.chain.chain.clear();
  f.chain.register_unit(f.units[1]);
  EXPECT_FALSE(any_unit_near(f.chain, *centre, -1, options));
  EXPECT_TRUE(any_unit_near_unfiltered(f.chain, *centre, -1, options));

  walk_fixture_t g;
  const auto a = g.add({0, 0});
  g.add({1, 1});
  g.add({9, 9});
  g.add<hidden_unit_t>({0, 1});
  g.add({1, 0});
  units_by_room_t rooms;
  units_near_by_room(g.chain, *a, -1, options, nullptr, rooms);
  std::vector<std::pair<std::int32_t, std::int32_t>> got;
  for (const auto& [room, u] : rooms) got.emplace_back(room, u->id);
  // Unit 3 is too far away and unit 4 is hidden. The diagonal neighbour, unit 2, is near at this
  // distance.
  EXPECT_EQ(got, (std::vector<std::pair<std::int32_t, std::int32_t>>{{-1, 1}, {-1, 2}, {-1, 5}}))
      << "equal rooms keep the map's order";
}

TEST(ChainMapWalks, UnitsOnTheCellAreCollectedUntilTheUnitItself)
{
  walk_fixture_t f;
  const auto first = f.add({3, 3});
  f.add({4, 3});
  const auto me = f.add({3, 3});
  f.add({3, 3});
  std::vector<chain_unit_t> before;
  EXPECT_TRUE(units_on_cell_before(f.chain, *me, before));
  // Unit 2 is on another cell, and unit 4 shares the cell but comes after the unit itself, where
  // the walk has ended.
  EXPECT_EQ(ids_of(before), std::vector<std::int32_t>{first->id});

  stand_in_unit_t outsider;
  outsider.cell = {3, 3};
  before.clear();
  // A unit outside the chain is never met, so the walk runs to its end and returns false.
  EXPECT_FALSE(units_on_cell_before(f.chain, outsider, before));
  EXPECT_EQ(ids_of(before), (std::vector<std::int32_t>{1, 3, 4})) << "every unit on the cell";
}

TEST(ChainMapWalks, PairVisitsSkipEachSidesOwnUnitAndCentresFollowTheMap)
{
  walk_fixture_t f;
  const auto a = f.add({0, 0});
  const auto b = f.add({2, 1});
  f.add({4, 4});
  std::vector<std::pair<std::int32_t, std::int32_t>> visits;
  const auto note = [&](const battle::unit_t& who, const chain_unit_t& u) { visits.emplace_back(who.id, u->id); };
  each_unit_pair(f.chain, *a, note, *b, note);
  // For each unit of the chain the first side is called, then the second, and a side is passed
  // over at its own unit. Unit 1 therefore gives only {2, 1}, while unit 3 gives {1, 3} and then
  // {2, 3}.
  EXPECT_EQ(visits, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 1}, {1, 2}, {1, 3}, {2, 3}}));

  const std::vector<float_pair> centres = unit_centres(f.chain);
  ASSERT_EQ(centres.size(), 3u);
  EXPECT_EQ(centres[1], (float_pair{2.0f, 1.0f})) << "a one-cell unit's centre is its cell";
}

TEST(ChainMapWalks, ANestedWalkLeavesExpiredEntriesToTheOuterOne)
{
  walk_fixture_t f;
  f.add({0, 0});
  {
    // Held only by this block, so the unit expires at the closing brace while its entry stays in
    // the chain.
    auto gone = std::make_shared<stand_in_unit_t>();
    gone->key = {9, false};
    f.chain.register_unit(gone);
  }
  std::size_t seen_inside = 0;
  walk_chain_for_each(f.chain, [&](const chain_unit_t&) {
    // This query walks the same chain inside the outer walk, so the expired entry must still be
    // counted on the next line.
    EXPECT_FALSE(any_standing_flagged_unit(f.chain));
    seen_inside = f.chain.chain.size();
  });
  EXPECT_EQ(seen_inside, 2u);
  EXPECT_EQ(f.chain.chain.size(), 1u);
}

}  // namespace
