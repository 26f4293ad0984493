#include <gtest/gtest.h>

#include "battle/kit/stand_in_unit.h"
#include "battle/logic/range_fixture.h"
#include "battle/logic/step_board.h"
#include "battle/logic/unit_ranges.h"
#include "battle/logic/visibility.h"
#include "battle/turn/helpers/floor_order_rules.h"

namespace {

using namespace tobiro;
using tobiro::battle::turn::floor_order_rules_t;

using FloorOrderRules = range_kit::StepBoard;

TEST_F(FloorOrderRules, RoomsComeFromTheBattlesFloor)
{
  battle::system_t& system = board_with_doorways({"#######", "#000###", "#000   ", "#000###", "#######"});
  const floor_order_rules_t rules(system);
  EXPECT_EQ(rules.room_of({2, 2}), 0);
  EXPECT_EQ(rules.room_of({5, 2}), -1) << "a corridor";
  EXPECT_EQ(rules.room_of({-1, 2}), -1) << "off the grid";
  battle_kit::stand_in_unit_t a;
  battle_kit::stand_in_unit_t b;
  EXPECT_FALSE(rules.attack_reaches(a, b)) << "a unit without an attack of its own reaches nobody";
  EXPECT_FALSE(rules.attack_has_cells(a));
}

// One rules object serves every sort of a turn: what it kept of a unit
// must not outlive the sort once the unit has moved, nor answer for a unit
// of another class.
TEST_F(FloorOrderRules, AUnitIsAskedAsWhatItIsFromWhereItStandsNow)
{
  battle::system_t& system = board_with_doorways({"#########", "#0000000#", "#0000000#", "#0000000#", "#########"});
  floor_order_rules_t rules(system);
  const auto attacker = put_npc(system, {2, 2}, 0);
  const auto target = put_npc(system, {3, 2}, 0);
  // The attack reaches the eight cells around.
  const std::int32_t attack = battle::logic::attack_query(*attacker).id;
  const std::vector<int> around{-1, -1, 0, -1, 1, -1, -1, 0, 1, 0, -1, 1, 0, 1, 1, 1};
  EXPECT_FALSE(rules.attack_has_cells(*attacker)) << "no range is known for the attack yet";
  EXPECT_FALSE(rules.attack_reaches(*attacker, *target));
  install({{std::to_string(attack), fixture::tv_object{{"1", range_kit::plain(0, around)}}}});
  rules.new_sort();
  ASSERT_TRUE(rules.attack_reaches(*attacker, *target)) << "the plain attack reaches the next cell";
  EXPECT_TRUE(rules.attack_has_cells(*attacker));
  attacker->set_position({6, 2});
  rules.new_sort();
  EXPECT_FALSE(rules.attack_reaches(*attacker, *target)) << "three cells away";
  attacker->set_position({2, 2});
  rules.new_sort();
  EXPECT_TRUE(rules.attack_reaches(*attacker, *target));
  battle_kit::stand_in_unit_t stand_in;
  stand_in.cell = {2, 2};
  EXPECT_FALSE(rules.attack_reaches(stand_in, *target)) << "a unit without an attack of its own reaches nobody";
  EXPECT_FALSE(rules.attack_has_cells(stand_in));
  EXPECT_TRUE(rules.attack_has_cells(*attacker));
  EXPECT_TRUE(rules.attack_reaches(*attacker, *target));
  // With the range gone, the unit asked in the next sort has no cells, and
  // none of those it had.
  install(fixture::tv_object{});
  rules.new_sort();
  EXPECT_FALSE(rules.attack_has_cells(*attacker)) << "no range is known for the attack any more";
  EXPECT_FALSE(rules.attack_reaches(*attacker, *target));
}

// Most units asked about stand far from the party, so the answer is cut
// short outside the attack's cells; it must still agree with the full test
// wherever a target stands, a large one overlapping the cells only by its
// far corner included.
TEST_F(FloorOrderRules, ReachAgreesWithTheAttackCellsWhereverTheTargetStands)
{
  battle::system_t& system =
      board_with_doorways({"###########", "#000000000#", "#000000000#", "#000000000#", "#000000000#", "#000000000#",
                           "#000000000#", "#000000000#", "###########"});
  floor_order_rules_t rules(system);
  const auto attacker = put_npc(system, {5, 4}, 0);
  const auto target = put_npc(system, {1, 1}, 0);
  // Two cells away on either side and one below: the bounds hold gaps.
  const std::int32_t attack = battle::logic::attack_query(*attacker).id;
  install({{std::to_string(attack), fixture::tv_object{{"1", range_kit::plain(0, {-2, 0, 2, 0, 0, 1})}}}});
  const battle::logic::cell_list_t cells = battle::logic::attack_range_cells(*attacker);
  ASSERT_EQ(cells.size(), 3u);
  int reached = 0;
  for (const std::int32_t size : {1, 2})
    for (int y = 1; y <= 8 - size; ++y)
      for (int x = 1; x <= 10 - size; ++x) {
        if (x == 5 && y == 4 && size == 1) continue;
        target->size = size;
        target->set_position({x, y});
        const bool expected = battle::logic::attack_reaches(*attacker, *target, cells);
        reached += expected ? 1 : 0;
        EXPECT_EQ(rules.attack_reaches(*attacker, *target), expected) << "size " << size << " at " << x << "," << y;
      }
  EXPECT_EQ(reached, 3 + 3 * 4) << "each cell once for the small target; the large one covers each from four places";
}

}  // namespace
