/*
 * Checks how units are picked off a list of cells by side type, life, margin and map order. A case
 * puts an actor and other units on a small board, names some cells and compares who comes back.
 * The finders return the first match, or null when nobody fits. In the last case a range table
 * supplies the cells instead of the query.
 */
#include "battle/logic/unit_search.h"
#include "battle/logic/board_fixture.h"
#include "battle/logic/visibility.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::BoardTest;

// Keeps the list's order, so comparing ids also checks the order in which units were found.
std::vector<int> ids(const unit_list_t& units)
{
  std::vector<int> out;
  for (const auto& u : units) out.push_back(u->id);
  return out;
}

TEST_F(BoardTest, UnitsOnCellsBySideType)
{
  auto& system = board({"#######", "#     #", "#######"});
  auto actor = put(system, {1, 1}, 0x01);
  auto valet = put(system, {2, 1}, 0x02);
  auto enemy = put(system, {3, 1}, 0x100);
  auto dead = put(system, {4, 1}, 0x100);
  dead->hp_value = 0.5;
  auto outside = put(system, {5, 1}, 0x100);
  const cell_list_t cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  tobiro::info::skillinf_t skill{};
  const auto listed = [&](int side, bool include, bool all) {
    // The side type sits in the high four bits of the byte, so 2 becomes 0x20. The one skill
    // record is rewritten on each call.
    skill.flags84 = static_cast<std::uint8_t>(side << 4);
    return ids(units_on_cells({actor.get(), all, &skill, false}, cells, include));
  };
  EXPECT_EQ(listed(2, false, false), (std::vector<int>{enemy->id})) << "the dead and the uncovered are never listed";
  EXPECT_EQ(listed(1, false, false), (std::vector<int>{actor->id, valet->id})) << "the actor counts as its own side";
  EXPECT_EQ(listed(1, true, false), (std::vector<int>{actor->id, valet->id, enemy->id})) << "include widens to all";
  EXPECT_EQ(listed(2, false, true), (std::vector<int>{valet->id, enemy->id})) << "all units but the actor";
  EXPECT_TRUE(listed(0, true, true).empty()) << "side type 0 stays 0";
  (void)outside;
}

TEST_F(BoardTest, FindersWalkTheUnitMapInOrder)
{
  auto& system = board({"#######", "#     #", "#     #", "#######"});
  auto actor = put(system, {1, 1}, 0x01);
  auto far_enemy = put(system, {5, 1}, 0x100);
  auto near_enemy = put(system, {2, 2}, 0x100);
  const cell_list_t cells{{5, 1}, {2, 2}};  // by (y, x)
  EXPECT_EQ(find_unit_if(*actor, 2, false, cells, std::nullopt, false), far_enemy) << "map order, not distance";
  // From the actor at (1, 1), (2, 2) lies one cell away and (5, 1) four. A margin of 1 with true
  // keeps the unit inside it, and with false the one beyond it.
  EXPECT_EQ(find_unit_if(*actor, 2, false, cells, margin_options_t{1, true}, false), near_enemy);
  EXPECT_EQ(find_unit_if(*actor, 2, false, cells, margin_options_t{1, false}, false), far_enemy);
  EXPECT_EQ(find_unit_if(*actor, 1, false, cells, std::nullopt, false), nullptr);

  area_query_t query{{2, 2}, cells, std::nullopt, 0};
  EXPECT_EQ(find_unit_in_area(query, *actor), near_enemy);
  query.point = {3, 3};
  EXPECT_EQ(find_unit_in_area(query, *actor), nullptr);
}

TEST_F(BoardTest, FindingByRangeTargetsWithTheLaidOutCells)
{
  install({{std::to_string(battle_kit::range_test), fixture::tv_object{{"1", range_kit::plain(0, {1, 1})}}}});
  auto& system = board({"#######", "#     #", "#     #", "#######"});
  auto actor = put(system, {1, 1}, 0x01);
  auto far_enemy = put(system, {5, 1}, 0x100);
  auto near_enemy = put(system, {2, 2}, 0x100);
  // The query's own cell list stays empty below; the cells come from range_test laid out from the
  // actor, which is just (2, 2). In the second case the far enemy does stand on the point (5, 1)
  // but is outside those cells, and the third fails on the side type.
  const range_target_t enemies_in_range{2, true, {battle_kit::range_test, {}}, 0};
  struct find_case {
    tobiro::horizontal_t<int> point;
    int side_type;
    std::shared_ptr<battle_kit::test_unit_t> found;
  };
  for (const find_case& c : {find_case{{2, 2}, 2, near_enemy}, {{5, 1}, 2, nullptr}, {{2, 2}, 1, nullptr}}) {
    range_target_t target = enemies_in_range;
    target.side_type = c.side_type;
    EXPECT_EQ(find_unit_in_area_by_range({c.point, {}, std::nullopt, 0}, *actor, target), c.found)
        << c.point.x << "," << c.point.y << " side " << c.side_type;
  }
  (void)far_enemy;
}

}  // namespace
