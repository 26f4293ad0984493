/*
 * Tests which candidates side_filter accepts for an actor under a numeric side type, and how
 * marked (meddling) units change the answer. A marked unit is refused unless a treatment is live,
 * and the newest treatment decides, either for the whole floor or for the cells it lists.
 * Treatments last as long as the handles the caller holds, so the nested blocks below set their
 * order and lifetime.
 */
#include "battle/logic/side_filter.h"
#include "battle/logic/unit_view.h"
#include "battle/logic/board_fixture.h"
#include "battle/unit/enemy_unit.h"

namespace {

using namespace tobiro::battle::logic;
using range_kit::BoardTest;

TEST_F(BoardTest, SideTypesBySidesAndObjectFlag)
{
  auto& system = board({"#####", "#   #", "#####"});
  auto player = put(system, {1, 1}, 0x01);
  auto valet = put(system, {2, 1}, 0x02);
  auto enemy = put(system, {3, 1}, 0x100);
  auto object_ally = put(system, {2, 1}, 0x02, battle_kit::race_object);
  auto object_enemy = put(system, {3, 1}, 0x100, battle_kit::race_object);
  struct side_case {
    std::shared_ptr<battle_kit::test_unit_t> candidate;
    const char* what;
    const char* passes;  // one character per side type 0-8
  };
  // The position in the string is the side type: "010110100" accepts types 1, 3, 4 and 6. The two
  // object rows are equal because the object flag outweighs the side, and type 0 accepts none of
  // the candidates.
  const side_case cases[] = {
      {valet, "an ally", "010110100"},
      {enemy, "an enemy", "001101101"},
      {object_ally, "an ally with the object flag", "001110010"},
      {object_enemy, "an enemy with the object flag", "001110010"},
      {player, "the actor itself", "010110100"},
  };
  for (const side_case& c : cases)
    for (int type = 0; type <= 8; ++type)
      EXPECT_EQ(side_filter(*player, *c.candidate, type), c.passes[type] == '1') << c.what << ", type " << type;
  EXPECT_FALSE(side_filter(*player, *enemy, 9)) << "no such type";
}

TEST_F(BoardTest, AnAllyStandingAsAnObjectIsNoSideType1Target)
{
  auto& system = board({"#####", "#   #", "#####"});
  const auto enemy = [&](tobiro::horizontal_t<int> at) {
    auto unit = std::make_shared<tobiro::battle::unit::enemy_unit_t>(
        tobiro::battle::unit::make_unit_init(&system, serial, seeds,
                                             *tobiro::data::find_unitinf(battle_kit::race_fighter), at, 4, 0x100),
        1);
    system.registry.units()[unit->id] = unit;
    return unit;
  };
  const auto actor = enemy({1, 1});
  const auto ally = enemy({2, 1});
  EXPECT_TRUE(side_filter(*actor, *ally, 1));
  // The condition changes the answer without touching the type word, so type 1 has to look at the
  // unit's present state.
  ally->conditions_for_update().insert(0, {tobiro::battle::unit::object_condition});
  EXPECT_TRUE(ally->object_condition_on());
  EXPECT_FALSE(side_filter(*actor, *ally, 1));
  EXPECT_TRUE(side_filter(*actor, *ally, 4)) << "other side types do not ask";
}

TEST_F(BoardTest, AnEnemyOffTheFieldIsNoMeddlingUnit)
{
  auto& system = board({"#####", "#   #", "#####"});
  auto player = put(system, {1, 1}, 0x01);
  // An enemy without type bit 8 is not drawn while it stands off the
  // field, but only hiding makes a unit a meddling one.
  auto off_field = std::make_shared<tobiro::battle::unit::enemy_unit_t>(
      tobiro::battle::unit::make_unit_init(&system, serial, seeds,
                                           *tobiro::data::find_unitinf(battle_kit::race_fighter), {-1, 1}, 4, 0x200),
      1);
  system.registry.units()[off_field->id] = off_field;
  // Being invisible must not count as being marked; otherwise type 2 would refuse this enemy, as
  // it does the marked one in the next test.
  EXPECT_FALSE(off_field->is_visible());
  EXPECT_FALSE(is_marked(*off_field));
  EXPECT_TRUE(side_filter(*player, *off_field, 2));
}

TEST_F(BoardTest, MarkedUnitsCountOnlyInsideATreatment)
{
  auto& system = board({"######", "#    #", "######"});
  auto player = put(system, {1, 1}, 0x01);
  auto marked = put(system, {3, 1}, 0x100);
  marked->second_form = true;
  // An unmarked enemy passes these three types, so the refusals come from the mark alone.
  for (int type : {2, 3, 5}) EXPECT_FALSE(side_filter(*player, *marked, type)) << type;
  {
    const auto plain = meddling_treatment_top();
    EXPECT_EQ(meddling_treatment_top(), plain) << "a live plain treatment is reused";
    EXPECT_TRUE(side_filter(*player, *marked, 2));
    // A treatment lifts the refusal for the mark but leaves the side rule in force: type 4 does
    // not accept an enemy.
    EXPECT_FALSE(side_filter(*player, *marked, 4));
    {
      const std::vector<tobiro::stratum::grid_no> elsewhere{tobiro::stratum::grid_no(7), tobiro::stratum::grid_no(99)};
      // The listed treatment now lies on top and decides alone, although the plain one beneath it
      // is still alive.
      const auto listed = meddling_scope_cells(elsewhere);
      EXPECT_FALSE(side_filter(*player, *marked, 2)) << "the newest treatment lists other cells";
      // Row 1, column 3 on a floor six cells wide is number 9, the marked unit's cell. The list is
      // read at the time of the check, so a cell added later counts.
      listed->cells.push_back(tobiro::stratum::grid_no(1 * 6 + 3));
      EXPECT_TRUE(side_filter(*player, *marked, 2));
      // The handle returned here is a temporary, so the new plain treatment expires at the end of
      // the statement.
      EXPECT_NE(meddling_treatment_top(), plain) << "a plain treatment is pushed above a listed one";
    }
    EXPECT_EQ(meddling_treatment_current(), plain) << "expired treatments are forgotten";
  }
  // With no treatment left, the current one is still a readable object, of kind none, and not a
  // null pointer.
  EXPECT_EQ(meddling_treatment_current()->kind, treatment_kind::none);
  EXPECT_FALSE(side_filter(*player, *marked, 3));
}

TEST_F(BoardTest, MarkedAreasAsGridNumbers)
{
  auto& system = board({"######", "#    #", "#    #", "######"});
  auto enemy = put(system, {3, 1}, 0x100, battle_kit::race_double);
  // Two cells wide and high from the bottom right corner (5, 3), so three of its four cells lie
  // outside the floor.
  auto edge = put(system, {5, 3}, 0x100, battle_kit::race_double);
  std::deque<tobiro::stratum::grid_no> cells;
  collect_marked_area(false, cells, *enemy, system.floor());
  EXPECT_TRUE(cells.empty()) << "an unmarked unit adds nothing";
  collect_marked_area(true, cells, *enemy, system.floor());
  collect_marked_area(true, cells, *edge, system.floor());
  std::vector<int> numbers;
  for (auto n : cells) numbers.push_back(static_cast<int>(n));
  // Numbers are y * 6 + x, row by row: (3, 1) gives 9 and (4, 2) gives 16. The corner (5, 3) gives
  // 23, and cells off the floor stay in the list as -1, so each unit adds four numbers.
  EXPECT_EQ(numbers, (std::vector<int>{9, 10, 15, 16, 23, -1, -1, -1}));
}

}  // namespace
