/*
 * Checks how the areas a skill reaches become the options for choosing a facing. narrow takes
 * units and cells out of the areas in place, option_of merges the areas of one facing into an
 * option, and search answers with a facing or with a list of options. The fixture supplies the
 * same inputs each time, and the tests steer the outcome through the record's flag bytes, the
 * user's passives and where the units stand.
 */
#include "battle/logic/engine/facing_search.h"

#include <memory>

#include "battle/logic/relocation.h"
#include "battle/logic/step_board.h"
#include "battle/unit/hug.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"

namespace {

using namespace tobiro;
using namespace tobiro::battle::logic;

constexpr std::int32_t nearest_range = 0x22000390;
constexpr std::int32_t self_roll_owner = 1199;  // passive 99 at 1.0 for the skill below

// Each argument sets one flag byte: 82, 84, and 87 as index 2 of the array that starts at byte 85.
// The linked id points to the range that can make the skill nearest-only.
info::skillinf_t record_with(std::uint8_t byte82, std::uint8_t byte84, std::uint8_t byte87)
{
  info::skillinf_t r{};
  r.skill_id = 0x22FFFF01;
  r.effect_kind = 2;
  r.linked_id = nearest_range;
  r.flags82 = byte82;
  r.flags84 = byte84;
  r.reserved85[2] = byte87;
  return r;
}

class FacingSearch : public range_kit::StepBoard {
 protected:
  void SetUp() override
  {
    StepBoard::SetUp();
    system = &board({"############", "#0000000000#", "#0000000000#", "#0000000000#", "#0000000000#", "############"});
    user = put_npc(*system, {5, 3}, 0x100);
    a = put(*system, {5, 1}, 0x01);
    b = put(*system, {3, 1}, 0x01);
    c = put(*system, {8, 1}, 0x01);
  }

  // Plain inputs with c as the foe and the four straight facings. The -1 leaves the prescribed
  // facing open, and nothing is forced unless a test sets it.
  facing_search_inputs_t inputs(const info::skillinf_t& record)
  {
    return {*user, record, *c, relocation, {0, 2, 4, 6}, false, -1, false, false, &choice};
  }
  // Gives each unit one cell, the top left of its footprint. The cells are collected first,
  // because the units are moved away afterwards.
  static aim_t area_of(std::vector<std::shared_ptr<battle::unit_t>> units)
  {
    aim_t area;
    for (const auto& u : units) area.cells.push_back({u->footprint().left, u->footprint().top});
    area.units = std::move(units);
    return area;
  }

  battle::system_t* system = nullptr;
  std::shared_ptr<range_kit::step_npc_t> user;
  std::shared_ptr<battle_kit::test_unit_t> a, b, c;
  warpable_t relocation;
  generator_t choice{{5, 7}};
};

TEST_F(FacingSearch, AUnitLeavesTheCellsOfItsHalfOpenAreaOnly)
{
  auto big = put(*system, {2, 2}, 0x100, battle_kit::race_double);
  const h_rect_t<int> area = big->area();
  std::vector<aim_t> areas(1);
  areas[0].units = {big, a};
  // Two opposite corners inside the area and two cells just past its right and bottom edges. Only
  // the outer pair may remain.
  areas[0].cells = {
      {area.left, area.top}, {area.right - 1, area.bottom - 1}, {area.right, area.top}, {area.left, area.bottom}};
  remove_unit_from_areas(areas, *big);
  EXPECT_EQ(areas[0].units.size(), 1u);
  EXPECT_EQ(areas[0].cells, (cell_list_t{{area.right, area.top}, {area.left, area.bottom}}));
}

TEST_F(FacingSearch, NearestOnlyKeepsTiedUnitsAndLeavesALoneUnitAlone)
{
  // Stored under the id the record links to; nearest_only() depends on this data, so it is
  // installed before the search is built.
  install({{std::to_string(nearest_range), fixture::tv_object{{"1", range_kit::plain(1, {0, -1})}}}});
  const info::skillinf_t record = record_with(0, 0, 0);
  facing_search_t search(inputs(record));
  ASSERT_TRUE(search.nearest_only());
  auto twin = put(*system, {7, 1}, 0x01);
  // Diagonal steps count as one, so from (5, 3) both a at (5, 1) and the twin at (7, 1) are 2
  // away. At its old cell (3, 1) b would tie with them; from (2, 1) it is 3 away.
  b->set_position({2, 1});
  std::vector<aim_t> areas{area_of({a, b, twin}), area_of({c})};
  search.narrow(areas);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].units, (unit_list_t{a, twin})) << "both two cells away; the unit three away goes";
  EXPECT_EQ(areas[0].cells.size(), 2u);
  // c is 3 away, farther than a, but distances are compared within one area, so it stays.
  EXPECT_EQ(areas[1].units, (unit_list_t{c}));
}

TEST_F(FacingSearch, AnOptionWithoutUnitsIsKeptOnlyWhenTheUseMayGoOnWithout)
{
  std::vector<aim_t> empty(1);
  facing_option_t option;
  // The record is a temporary that lives until the end of this statement, so the search is built
  // and used in one expression. Tests that keep a search give the record a name.
  EXPECT_FALSE(facing_search_t(inputs(record_with(0, 0, 0))).option_of(empty, 2, option));
  EXPECT_TRUE(facing_search_t(inputs(record_with(0, 0, 0x40))).option_of(empty, 2, option));
  EXPECT_EQ(option.facing, 2);
  EXPECT_TRUE(option.units.empty());

  std::vector<aim_t> twice{area_of({a, b}), area_of({b, c})};
  ASSERT_TRUE(facing_search_t(inputs(record_with(0, 0, 0))).option_of(twice, 4, option));
  EXPECT_EQ(option.units.size(), 3u) << "the union of the areas, each unit once";
}

TEST_F(FacingSearch, ASuccessfulSelfRollLeavesOnlyTheUser)
{
  // At a rate of 1.0 the roll cannot fail, so the result does not hang on the generator.
  user->add_passives(self_roll_owner);
  const info::skillinf_t record = record_with(0x10, 0, 0);
  facing_search_t search(inputs(record));
  std::vector<aim_t> areas{area_of({user, a}), area_of({b})};
  search.narrow(areas);
  // The second area did not hold the user and is emptied, yet it stays in the list.
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(areas[0].units, (unit_list_t{user}));
  EXPECT_EQ(areas[0].cells, (cell_list_t{{5, 3}}));
  EXPECT_TRUE(areas[1].units.empty());
  EXPECT_TRUE(areas[1].cells.empty());
}

TEST_F(FacingSearch, AForcedChoiceSearchesNothingAndFailsOnAPreferredTarget)
{
  const info::skillinf_t special = record_with(0, 0x80, 0);
  facing_search_inputs_t forced = inputs(special);
  forced.forced = true;
  // Without a prescribed facing the user keeps the one it has.
  EXPECT_EQ(facing_search_t(forced).search().facing, user->dir);
  forced.prescribed = 6;
  EXPECT_EQ(facing_search_t(forced).search().facing, 6);

  battle::unit::make_hug(*a, *user);
  // The prescribed facing 6 is still set, but the preferred target overrides it: no facing is
  // given and the unit is reported instead.
  const facing_search_result_t held = facing_search_t(forced).search();
  EXPECT_EQ(held.facing, -1);
  EXPECT_EQ(held.preferred, a);

  const facing_search_result_t aimed = facing_search_t(inputs(special)).search();
  ASSERT_EQ(aimed.options.size(), 1u);
  EXPECT_EQ(aimed.options[0].facing, 0) << "toward the held unit, without a search";
  EXPECT_EQ(aimed.options[0].units, (ai_units_t{a}));
}

// An offensive skill of a resist family's member spares the units of its
// family that fully resist every condition it inflicts; a skill that
// inflicts none spares every such unit. Units of other families stay.
TEST_F(FacingSearch, TheResistFamilySparesItsOwnUnlessAConditionIsNotFullyResisted)
{
  // The fixture's user leaves the registry first, because its replacement takes the same cell.
  system->registry.units().erase(user->id);
  user = put_npc(*system, {5, 3}, 0x100, battle_kit::race_family_user);
  auto family = put(*system, {4, 1}, 0x02, battle_kit::race_family_resister);
  info::skillinf_t plain_attack = record_with(0, 0x20, 0);
  struct case_t {
    const char* name;
    const info::skillinf_t* record;
    bool spared;
  };
  for (const case_t& c : {case_t{"fully resisted", data::find_skillinf(battle_kit::skill_inflict_resisted), true},
                          {"not resisted", data::find_skillinf(battle_kit::skill_inflict_unresisted), false},
                          {"inflicts nothing", &plain_attack, true}}) {
    SCOPED_TRACE(c.name);
    // The lookup gives null for an id it does not find; this stops the test before the pointer is
    // followed.
    ASSERT_TRUE(c.record);
    // Built anew for each case, since narrow removes units from the list it is given.
    std::vector<aim_t> areas{area_of({family, a})};
    facing_search_t(inputs(*c.record)).narrow(areas);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].units, c.spared ? unit_list_t{a} : (unit_list_t{family, a}));
  }
}

}  // namespace
