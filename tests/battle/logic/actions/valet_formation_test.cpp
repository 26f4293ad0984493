/*
 * Tests the skill action that regroups valets around the player, in a block or in a line, and can
 * later send them back. before_compute() plans the cells for all targets together, apply() then
 * moves one valet at a time, and after_compute() finishes the use; regroup() runs them in that
 * order and keeps a copy of the plan. The first regrouping stores the old places in the dungeon
 * section's pair_map, which a restore reads.
 */
#include "battle/logic/actions/valet_formation.h"

#include "battle/logic/actions/push_world.h"
#include "battle/logic/battle_memory_access.h"
#include "battle/logic/range_fixture.h"
#include "game_data/store/dungeon_section.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle::logic {
namespace {

using namespace battle_kit;
using point_t = horizontal_t<int>;

constexpr std::int32_t around = 0x7000;  // the eight cells around the user
constexpr std::int32_t behind = 0x7002;  // the row south of the user

class Formation : public push_kit::PushBoard {
 protected:
  void SetUp() override
  {
    PushBoard::SetUp();
    // The numbers are x, y offsets from the user. For a player at (4, 2), the row {-1, 1, 0, 1, 1,
    // 1} gives the cells (3, 3), (4, 3) and (5, 3).
    range_kit::BoardTest::install(
        {{std::to_string(around),
          fixture::tv_object{{"1", range_kit::plain(0, {-1, -1, 0, -1, 1, -1, -1, 0, 1, 0, -1, 1, 0, 1, 1, 1})}}},
         {std::to_string(behind), fixture::tv_object{{"1", range_kit::plain(0, {-1, 1, 0, 1, 1, 1})}}}});
    // Places recorded by an earlier test would otherwise be kept as the first ones, since a later
    // regrouping does not replace them.
    data::dungeon_section_for_change().pair_map.clear();
  }

  std::shared_ptr<push_kit::sized_unit_t> player_at(point_t at, std::int32_t dir)
  {
    auto p = unit_at(at, type_word_player, race_fighter, dir);
    system->registry.keep_player(p);
    return p;
  }

  std::shared_ptr<push_kit::sized_unit_t> valet_at(point_t at, std::uint32_t roster_order)
  {
    auto v = unit_at(at, type_word_valet);
    roster(*system, *v, roster_order);
    return v;
  }

  // One use on the valets: the plan, then each valet's apply.
  bool regroup(const std::shared_ptr<unit::unit_t>& player, const info::skillinf_t& record,
               const std::vector<std::shared_ptr<push_kit::sized_unit_t>>& valets)
  {
    auto action = action_for(player, record);
    auto& formation = dynamic_cast<repos_valet_t&>(*action);
    std::vector<std::shared_ptr<unit::unit_t>> units(valets.begin(), valets.end());
    targets_t targets = targets_of(units);
    // A refused use moves nobody and leaves the member plan as it was.
    if (!formation.before_compute(targets)) return false;
    // The action ends with this function, so the tests need a copy of its plan.
    plan = formation.plan;
    // Relies on targets being in the same order as units: index i must mean one valet in both.
    for (std::size_t i = 0; i < targets.size(); ++i)
      EXPECT_TRUE(formation.apply(*order.find_subject(units[i]->id), *targets[i]));
    formation.after_compute(targets, 2);
    return true;
  }

  formation_plan_t plan;
};

TEST_F(Formation, ABlockFillsTheCellsBehindThePlayerInRosterOrder)
{
  system->turns.block().e4 = 7;
  auto player = player_at({4, 2}, 0);
  auto second = valet_at({8, 4}, 2);
  auto first = valet_at({1, 4}, 1);
  // The valets are passed against their roster order, so the cells show that the roster decides
  // and not the order of the targets.
  ASSERT_TRUE(regroup(player, record_of(55, {behind, 0}), {second, first}));
  EXPECT_EQ(first->cell, (point_t{4, 3})) << "directly behind";
  EXPECT_EQ(second->cell, (point_t{3, 3})) << "behind-left";
  EXPECT_EQ(first->dir, 0);
  EXPECT_EQ(order.find_subject(first->id)->area_end, first->area());
  EXPECT_EQ(order.find_subject(first->id)->direction, 0);
  EXPECT_EQ(battle_memory(*first).counter, 7);
  EXPECT_TRUE(data::dungeon_section_get().pair_flag);
}

TEST_F(Formation, ATakenCellSendsTheValetToItsNearestFreeNeighbour)
{
  auto player = player_at({4, 2}, 0);
  // The enemy stands on the cell directly behind the player, which is due to the first valet. The
  // other two still get their own cells, (3, 3) and (5, 3), and the first one gives way to (3, 2),
  // right beside the player.
  unit_at({4, 3}, type_word_enemy);
  auto a = valet_at({1, 1}, 1);
  auto b = valet_at({8, 4}, 2);
  auto c = valet_at({8, 1}, 3);
  ASSERT_TRUE(regroup(player, record_of(55, {behind, 0}), {a, b, c}));
  EXPECT_EQ(b->cell, (point_t{3, 3}));
  EXPECT_EQ(c->cell, (point_t{5, 3}));
  EXPECT_EQ(a->cell, (point_t{3, 2})) << "the free neighbour of its cell nearest the player";
}

TEST_F(Formation, AValetBeyondTheShapesCellsStaysOutOfThePlan)
{
  auto player = player_at({4, 2}, 0);
  auto a = valet_at({1, 1}, 1);
  auto b = valet_at({2, 1}, 2);
  auto c = valet_at({7, 1}, 3);
  auto last = valet_at({8, 4}, 4);
  ASSERT_TRUE(regroup(player, record_of(55, {behind, 0}), {a, b, c, last}));
  // The shape has three cells for four valets, so the last in roster order gets none. Its apply()
  // still succeeds but changes nothing.
  EXPECT_EQ(plan.size(), 3u);
  EXPECT_FALSE(plan.contains(last->id));
  EXPECT_EQ(last->cell, (point_t{8, 4}));
  EXPECT_EQ(order.find_subject(last->id)->direction, -1) << "its subject is left alone";
}

TEST_F(Formation, ALineRunsAlongThePlayersFacingAndBendsAroundABlocker)
{
  auto player = player_at({2, 2}, 2);
  unit_at({4, 2}, type_word_enemy);
  auto a = valet_at({8, 4}, 1);
  auto b = valet_at({7, 4}, 2);
  auto c = valet_at({6, 4}, 3);
  // The second parameter picks the arrangement: 1 forms a line, 0 a block. Facing 2 the line runs
  // through (3, 2), (4, 2) and (5, 2). Only the blocked middle place moves aside, and the third
  // valet is back on the line.
  ASSERT_TRUE(regroup(player, record_of(55, {around, 1}), {a, b, c}));
  EXPECT_EQ(a->cell, (point_t{3, 2}));
  EXPECT_EQ(b->cell, (point_t{4, 1})) << "the earlier of two equal sides";
  EXPECT_EQ(c->cell, (point_t{5, 2}));
  EXPECT_EQ(c->dir, 2);
}

TEST_F(Formation, TheFirstRegroupingIsRecordedAndRestoredLater)
{
  auto player = player_at({4, 2}, 0);
  auto a = valet_at({1, 1}, 1);
  auto b = valet_at({8, 4}, 2);
  a->dir = 6;
  ASSERT_TRUE(regroup(player, record_of(55, {around, 0}), {a, b}));
  // A copy, taken before the second regrouping can touch the map.
  const auto recorded = data::dungeon_section_get().pair_map;
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(grid_point_of(stratum::grid_no(recorded.at(a->second_id).first)), (point_t{1, 1}));
  EXPECT_EQ(recorded.at(a->second_id).second, 6);

  ASSERT_TRUE(regroup(player, record_of(55, {around, 1}), {a, b}));
  EXPECT_EQ(data::dungeon_section_get().pair_map.size(), 2u);
  EXPECT_EQ(grid_point_of(stratum::grid_no(data::dungeon_section_get().pair_map.at(a->second_id).first)),
            (point_t{1, 1}))
      << "a later regrouping keeps the record";

  // The recorded cell of the first valet is now occupied, so the restore has to find it a place
  // nearby, while the second valet's cell is still free.
  auto squatter = unit_at({1, 1}, type_word_enemy);
  ASSERT_TRUE(regroup(player, record_of(55, {formation_restore_id}), {a, b}));
  EXPECT_EQ(b->cell, (point_t{8, 4}));
  EXPECT_EQ(b->dir, 4);
  EXPECT_NE(a->cell, squatter->cell);
  // The larger of the two axis distances is at most 1, which allows the recorded cell and its
  // eight neighbours; the check above rules out the cell itself.
  EXPECT_LE(std::max(std::abs(a->cell.x - 1), std::abs(a->cell.y - 1)), 1) << "the spiral around the recorded cell";
  EXPECT_EQ(a->dir, 6);
}

TEST_F(Formation, WithoutPlayerOrCellsNothingIsPlanned)
{
  auto user = unit_at({4, 2}, type_word_valet);
  auto valet = valet_at({1, 1}, 1);
  EXPECT_FALSE(regroup(user, record_of(55, {around, 0}), {valet})) << "no player unit";
  auto player = player_at({4, 2}, 0);
  // The first user stands on the player's cell and has to leave the registry before the second
  // attempt.
  system->registry.units().erase(user->id);
  // The fixture installs no shape under 0x7001, so there is a player this time but no cell to plan
  // with.
  EXPECT_FALSE(regroup(player, record_of(55, {0x7001, 0}), {valet})) << "a shape without cells";
  EXPECT_TRUE(plan.empty());
  EXPECT_EQ(valet->cell, (point_t{1, 1}));
}

}  // namespace
}  // namespace tobiro::battle::logic
