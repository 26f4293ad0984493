/*
 * Checks which aims a skill search yields on small boards drawn as text, where # is a wall and a
 * blank is open floor. A case that needs its own range tables installs them first, then builds the
 * board, puts units on it and searches, so one board can be searched again after a unit or passive
 * is added. Table offsets are x, y pairs counted from the actor, or from the aim point for an
 * area. Results are compared by the aim's rect, its cells and its units.
 */
#include "battle/logic/target_search.h"
#include "battle/logic/board_fixture.h"
#include "battle/logic/side_filter.h"
#include "battle/logic/skill_fields.h"
#include "battle/unit/hug.h"
#include "game_data/record_queries.h"
#include "game_data/records/skill_records.h"
#include "game_data/store/game_data_store.h"

namespace {

using namespace tobiro::battle::logic;
using fixture::tv_object;
using range_kit::as_points;
using range_kit::BoardTest;
using range_kit::plain;
using range_kit::points;

std::string key(int id) { return std::to_string(id); }

constexpr int area_pair = 0x22000320;     // the aim point and the cell east of it
constexpr int strike_range = 0x22000101;  // the range of the attack passive 94 gives

class TargetSearchTest : public BoardTest {
 protected:
  // The default area takes the whole range as one aim, {0, 0} asks for an aim per unit, and a
  // range number such as area_pair is laid at the candidate points. The query stays empty here, so
  // a case that replaces the range through it calls search_skill_targets itself.
  std::vector<aim_t> search(int skill_id, const battle_kit::test_unit_t& actor, search_flags_t flags = {},
                            area_spec_t area = {range_every_open_cell, 0})
  {
    const tobiro::info::skillinf_t* skill = tobiro::data::find_skillinf(skill_id);
    EXPECT_NE(skill, nullptr);
    return search_skill_targets(*skill, {}, actor, actor.dir, flags, area);
  }
  // The cells of the one aim a search over a whole area gives.
  points cells_of(int skill_id, const battle_kit::test_unit_t& actor)
  {
    const std::vector<aim_t> aims = search(skill_id, actor);
    EXPECT_EQ(aims.size(), 1u);
    return aims.empty() ? points{} : as_points(aims[0].cells);
  }
};

TEST_F(TargetSearchTest, TheUnitsOwnAttackScaledByItsVolume)
{
  // From (1, 1) the first table's offset gives (2, 1), and the one stored under the key three
  // higher gives (4, 1). Passive 86 switches to the second table's cells instead of adding them:
  // (2, 1) is gone from the later result.
  install({{key(strike_range), tv_object{{"1", plain(range_volume_scaled, {1, 0})}}},
           {key(strike_range + 3), tv_object{{"1", plain(0, {3, 0})}}}});
  auto& system = board({"#######", "#     #", "#######"});
  auto actor = put(system, {1, 1}, 0x01);
  actor->add_passives(battle_kit::passives_94);
  EXPECT_EQ(cells_of(battle_kit::skill_by_attack, *actor), (points{{2, 1}}));
  actor->add_passives(battle_kit::passive_86);
  EXPECT_EQ(cells_of(battle_kit::skill_by_attack, *actor), (points{{4, 1}})) << "passive 86 widens the attack";
}

TEST_F(TargetSearchTest, PassivesReplaceTheRangeAndTheArea)
{
  // From the actor at (1, 2) the skill's own offset gives (1, 1), and the passive's range gives
  // (2, 4) and (3, 2). The offset (1, 2) is off the eight lines, so its presence in the result
  // shows the line rule is not applied.
  install({{key(battle_kit::range_test), tv_object{{"1", plain(0, {0, -1})}}},
           {key(battle_kit::range_by_passive), tv_object{{"1", plain(0, {1, 2, 2, 0})}}},
           {key(battle_kit::area_by_passive), tv_object{{"1", plain(0, {0, 0, 0, 1})}}}});
  auto& system = board({"#######", "#     #", "#     #", "#     #", "#     #", "#######"});
  auto actor = put(system, {1, 2}, 0x100);
  EXPECT_EQ(cells_of(battle_kit::skill_ranged, *actor), (points{{1, 1}}));
  actor->add_passives(battle_kit::passive_106);
  EXPECT_EQ(cells_of(battle_kit::skill_ranged, *actor), (points{{3, 2}, {2, 4}}))
      << "the passive's range in full, though the actor is bound to the eight lines";
  auto ally = put(system, {3, 2}, 0x02);
  actor->add_passives(battle_kit::passive_104);
  // The range is still the one from passive 106. The pair laid at (3, 2) covers the ally's cell,
  // while the pair at (2, 4) meets nobody and yields no aim.
  const std::vector<aim_t> aims = search(battle_kit::skill_ranged, *actor, {}, {0, 0});
  ASSERT_EQ(aims.size(), 1u) << "passive 104 aims the pair area at each point";
  EXPECT_EQ(as_points(aims[0].cells), (points{{3, 2}, {3, 3}}));
  EXPECT_EQ(aims[0].units, unit_list_t{ally});
}

TEST_F(TargetSearchTest, TheWholeFloor)
{
  auto& system = board({"######", "#  # #", "#   ##", "######"});
  auto actor = put(system, {1, 1}, 0x01, battle_kit::race_double);
  // A race_double unit at (1, 1) covers (1, 1) to (2, 2), so four of these six open cells are its
  // own.
  const points open{{1, 1}, {2, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2}};
  EXPECT_EQ(cells_of(battle_kit::skill_whole_floor, *actor), open);
  EXPECT_EQ(cells_of(battle_kit::skill_but_own, *actor), (points{{4, 1}, {3, 2}})) << "never the actor's own cells";
  const std::vector<aim_t> aims = search(battle_kit::skill_whole_floor, *actor);
  EXPECT_EQ(aims[0].units, unit_list_t{actor}) << "the actor stands on the floor too";
}

TEST_F(TargetSearchTest, AStraightShotStopsBeforeTheFirstClosedCell)
{
  // The offsets are listed as 4, 1, 3, 2, so the outcome does not lean on table order. The wall at
  // x = 4 ends the shot, and the open cell at x = 5 behind it is left out.
  install({{key(battle_kit::range_test), tv_object{{"1", plain(0x4000, {4, 0, 1, 0, 3, 0, 2, 0})}}}});
  auto& system = board({"#######", "#   # #", "#######"});
  auto actor = put(system, {1, 1}, 0x01);
  const std::vector<aim_t> aims = search(battle_kit::skill_ranged, *actor);
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_EQ(aims[0].rect, (tobiro::h_rect_t<int>{3, 1, 4, 2})) << "the farthest open cell before the wall";
  EXPECT_EQ(as_points(aims[0].cells), (points{{2, 1}, {3, 1}}));
}

TEST_F(TargetSearchTest, ALineBoundAttackerDoesNotReachPastAWall)
{
  install({{key(battle_kit::range_test), tv_object{{"1", plain(0, {1, 0, 2, 0, 3, 0, 4, 0, 4, 1})}}}});
  auto& system = board({"#######", "#  #  #", "#  #  #", "#######"});
  auto enemy = put(system, {1, 1}, 0x100);
  EXPECT_EQ(cells_of(battle_kit::skill_ranged, *enemy), (points{{2, 1}})) << "the wall and the cells behind it go";
  auto player = put(system, {1, 2}, 0x01);
  EXPECT_EQ(cells_of(battle_kit::skill_ranged, *player), (points{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}}))
      << "the player is not bound to the lines: nothing is cut, not even the off-line wall cell";
  auto flagged = put(system, {5, 1}, 0x100);
  system.rewards.flag_unit(flagged);
  // The off-line cell (5, 2) is still missing, so the flagged unit lifts the cut at the wall but
  // not the limit to the eight lines.
  EXPECT_EQ(cells_of(battle_kit::skill_ranged, *enemy), (points{{2, 1}, {3, 1}, {4, 1}, {5, 1}}))
      << "a living unit on the flagged stack lifts the cut";
  // Half a hit point is above zero and still counts as fallen.
  flagged->set_hp(0.5, false);
  EXPECT_EQ(cells_of(battle_kit::skill_ranged, *enemy), (points{{2, 1}})) << "a fallen one does not";
}

TEST_F(TargetSearchTest, TheKeptRangeIsTheRecordedFormationsCells)
{
  auto& system = board({"######", "#    #", "#    #", "######"});
  auto actor = put(system, {1, 1}, 0x01);
  auto& recorded = tobiro::data::dungeon_section_get().pair_map;
  // A grid number n splits into x = n % 6 and y = n / 6: 15 is (3, 2), 7 is (1, 1) and 9 is (3,
  // 1). 24 gives row 4 on a floor with rows 0 to 3, and it stays in the list as the INT_MIN cell
  // instead of being dropped.
  recorded = {{1001, {15, 2}}, {1002, {7, 4}}, {1003, {24, 0}}, {1004, {9, 0}}};
  const search_query_t kept{{range_kept_cells, {}}};
  const std::vector<aim_t> aims = search_skill_targets(*tobiro::data::find_skillinf(battle_kit::skill_whole_floor),
                                                       kept, *actor, actor->dir, {}, {range_every_open_cell, 0});
  // The map belongs to the shared dungeon section. It is emptied before the ASSERT below, which
  // leaves the function on failure and would let the entries reach later tests.
  recorded.clear();
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_EQ(as_points(aims[0].cells), (points{{INT_MIN, INT_MIN}, {1, 1}, {3, 1}, {3, 2}}))
      << "grid numbers by the floor's width of 6; 24 lies beyond the floor";
  EXPECT_EQ(aims[0].units, unit_list_t{actor});
}

TEST_F(TargetSearchTest, ARandomCellIsTheSameForTheSameSeed)
{
  auto& system = board({"##########", "#        #", "#        #", "##########"});
  auto actor = put(system, {1, 1}, 0x01);
  const auto picked = [&](std::uint64_t seed) {
    const std::vector<aim_t> aims = search(battle_kit::skill_whole_floor, *actor, {}, {range_random_unit_cell, seed});
    EXPECT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0].cells.size(), 1u);
    return as_points(aims[0].cells);
  };
  const auto seeds = {0x9E3779B97F4A7C15ull, 0x2545F4914F6CDD1Dull, 0xD1B54A32D192ED03ull, 42ull, 7777777ull};
  EXPECT_EQ(picked(42), (points{{1, 1}})) << "the cells of the units on the floor come first";
  put(system, {6, 2}, 0x100);
  put(system, {3, 2}, 0x100, battle_kit::race_object);
  std::set<points> seen;
  // Running a seed twice on an unchanged board shows that a search leaves no random state behind.
  // Between them the five seeds must hit both (1, 1) and (6, 2), so a change to the picking may
  // call for other seeds. The object's cell (3, 2) must not appear.
  for (const std::uint64_t seed : seeds) {
    EXPECT_EQ(picked(seed), picked(seed)) << seed;
    seen.insert(picked(seed));
  }
  EXPECT_EQ(seen, (std::set<points>{{{1, 1}}, {{6, 2}}})) << "the seed picks among units without the object flag";
}

TEST_F(TargetSearchTest, AimPointsAndTheEnsuredAim)
{
  install({{key(battle_kit::range_test), tv_object{{"1", plain(0, {2, 0, 3, 0})}}},
           {key(area_pair), tv_object{{"1", plain(0, {0, 0, 1, 0})}}}});
  auto& system = board({"########", "#      #", "########"});
  auto actor = put(system, {1, 1}, 0x01);
  const area_spec_t pair{area_pair, 0};
  EXPECT_TRUE(search(battle_kit::skill_at_enemies, *actor, {}, pair).empty());
  // The second flag asks for an aim even when nobody is hit. With an area to lay, that aim falls
  // back to the actor's own rect and cell.
  const std::vector<aim_t> ensured = search(battle_kit::skill_at_enemies, *actor, {false, true}, pair);
  ASSERT_EQ(ensured.size(), 1u) << "exactly one aim when nothing is hit";
  EXPECT_EQ(ensured[0].rect, actor->area());
  EXPECT_EQ(as_points(ensured[0].cells), (points{{1, 1}}));
  EXPECT_TRUE(ensured[0].units.empty());
  // Aims per unit with no unit: the fallback is the nearest candidate cell,
  // or the farthest in far mode.
  search_flags_t far{false, true};
  far.far = true;
  const std::vector<aim_t> near_fallback = search(battle_kit::skill_at_enemies, *actor, {false, true}, {0, 0});
  const std::vector<aim_t> far_fallback = search(battle_kit::skill_at_enemies, *actor, far, {0, 0});
  ASSERT_EQ(near_fallback.size(), 1u);
  ASSERT_EQ(far_fallback.size(), 1u);
  EXPECT_EQ(near_fallback[0].rect, (tobiro::h_rect_t<int>{3, 1, 4, 2}));
  EXPECT_EQ(far_fallback[0].rect, (tobiro::h_rect_t<int>{4, 1, 5, 2}));

  auto enemy = put(system, {4, 1}, 0x100);
  // The pair at (3, 1) spans (3, 1) and (4, 1), so it covers the enemy just as the pair at (4, 1)
  // does. Unless an aim is ensured, a unit must stand on the aim point itself, which leaves the
  // second.
  const std::vector<aim_t> aims = search(battle_kit::skill_at_enemies, *actor, {}, pair);
  ASSERT_EQ(aims.size(), 1u) << "the point before the enemy hits it but does not hold it";
  EXPECT_EQ(aims[0].rect, (tobiro::h_rect_t<int>{4, 1, 5, 2}));
  EXPECT_EQ(search(battle_kit::skill_at_enemies, *actor, {false, true}, pair).size(), 2u);

  const std::vector<aim_t> per_unit = search(battle_kit::skill_at_enemies, *actor, {}, {0, 0});
  ASSERT_EQ(per_unit.size(), 1u) << "one aim per unit on the candidate cells";
  EXPECT_EQ(per_unit[0].rect, enemy->area());
  EXPECT_EQ(per_unit[0].units, unit_list_t{enemy});
}

TEST_F(TargetSearchTest, AnEnemysEquipmentAddsTheCellsOfItsPassiveRangesAroundTheAim)
{
  constexpr int east_of_aim = 0x22000321, west_of_aim = 0x22000322;
  // The skill's range puts the aim on (3, 1), one cell short of the player. The eastern range
  // reaches the player at (4, 1); the western one would add (2, 1), so an entry applied by mistake
  // would show.
  install({{key(battle_kit::range_test), tv_object{{"1", plain(0, {2, 0})}}},
           {key(east_of_aim), tv_object{{"1", plain(0, {1, 0})}}},
           {key(west_of_aim), tv_object{{"1", plain(0, {-1, 0})}}}});
  auto& system = board({"#########", "#       #", "#########"});
  auto actor = put(system, {1, 1}, 0x100);
  auto player = put(system, {4, 1}, 0x01);
  const search_flags_t ensured{false, true};
  // An ensured aim makes a miss come back as one aim without units. The parameter hides the outer
  // actor, so the valet below goes through the same check.
  const auto hits = [&](const battle_kit::test_unit_t& actor, int skill) {
    const std::vector<aim_t> aims = search(skill, actor, ensured, {0, 0});
    return aims.size() == 1 && aims[0].units == unit_list_t{player};
  };
  EXPECT_FALSE(hits(*actor, battle_kit::skill_widened_by_equipment)) << "no passive: nobody stands on (3, 1)";

  actor->add_passives(battle_kit::equipment_area);
  const std::vector<aim_t> aims = search(battle_kit::skill_widened_by_equipment, *actor, ensured, {0, 0});
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_EQ(aims[0].rect, (tobiro::h_rect_t<int>{3, 1, 4, 2}));
  EXPECT_EQ(as_points(aims[0].cells), (points{{4, 1}})) << "the entry asking for weapon 700 adds nothing";
  EXPECT_EQ(aims[0].units, unit_list_t{player});

  EXPECT_FALSE(hits(*actor, battle_kit::skill_ranged)) << "a skill that does not allow extra cells";
  system.registry.units().erase(actor->id);
  auto valet = put(system, {1, 1}, 0x02);
  valet->add_passives(battle_kit::equipment_area);
  EXPECT_FALSE(hits(*valet, battle_kit::skill_widened_by_equipment)) << "only an enemy's equipment counts";
}

TEST_F(TargetSearchTest, AimsPerUnitAreToBeTakenOneAtATimeAndAWholeAreaIsNot)
{
  install({{key(battle_kit::range_test), tv_object{{"1", plain(0, {2, 0, 3, 0})}}}});
  auto& system = board({"########", "#      #", "########"});
  auto actor = put(system, {1, 1}, 0x01);
  put(system, {3, 1}, 0x100);
  put(system, {4, 1}, 0x100);
  const tobiro::info::skillinf_t& skill = *tobiro::data::find_skillinf(battle_kit::skill_at_enemies);
  // pick_one tells whether the aims are alternatives: two enemies give two aims of which one is to
  // be taken, while a whole area gives a single aim that is used as it is.
  const target_list_t per_unit = search_target_list(skill, {}, *actor, actor->dir, {}, {0, 0});
  EXPECT_EQ(per_unit.aims.size(), 2u);
  EXPECT_TRUE(per_unit.pick_one);
  EXPECT_EQ(first_position(per_unit.aims[1]), (cell_t{4, 1}));
  EXPECT_EQ(second_position(per_unit.aims[1]), (cell_t{4, 1}));
  const target_list_t whole = search_target_list(skill, {}, *actor, actor->dir, {}, {range_every_open_cell, 0});
  EXPECT_EQ(whole.aims.size(), 1u);
  EXPECT_FALSE(whole.pick_one);
}

TEST_F(TargetSearchTest, AimingAtTheNearestUnitCountsMarkedOnesOnceAnyIsFound)
{
  // The range covers (2, 1), (3, 1) and (4, 1). second_form is what marks a unit here: on its own
  // it is passed over, but once an unmarked unit is found it counts as well.
  install({{key(battle_kit::range_test), tv_object{{"1", plain(range_aim_at_unit | 0x100, {1, 0, 2, 0, 3, 0})}}}});
  auto& system = board({"########", "#      #", "########"});
  auto actor = put(system, {1, 1}, 0x01);
  actor->dir = 2;
  auto marked = put(system, {3, 1}, 0x100);
  marked->second_form = true;
  std::vector<aim_t> aims = search(battle_kit::skill_at_enemies, *actor);
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_EQ(aims[0].rect, (tobiro::h_rect_t<int>{2, 1, 3, 2})) << "a marked unit alone is not found: the nearest cell";
  EXPECT_TRUE(aims[0].units.empty());

  // The new enemy is three cells away and the marked unit two, so the aim goes to the marked one
  // and both are listed.
  auto enemy = put(system, {4, 1}, 0x100);
  aims = search(battle_kit::skill_at_enemies, *actor);
  ASSERT_EQ(aims.size(), 1u);
  EXPECT_EQ(aims[0].rect, marked->area()) << "the marked unit is the nearest once the search counts it";
  EXPECT_EQ(aims[0].units, (unit_list_t{marked, enemy}));
  EXPECT_EQ(meddling_treatment_current()->kind, treatment_kind::none) << "the treatment ends with the search";
}

TEST_F(TargetSearchTest, AHeldUnitAndItsHolderShareOneAim)
{
  install({{key(battle_kit::range_test), tv_object{{"1", plain(0, {1, 0, 2, 0, 3, 0, 4, 0})}}}});
  auto& system = board({"#########", "#       #", "#       #", "#########"});
  auto actor = put(system, {1, 1}, 0x01);
  auto loose = put(system, {2, 1}, 0x100);
  auto held = put(system, {4, 1}, 0x100);
  // The holder covers (4, 1) to (5, 2), four cells, one of them the held unit's. make_hug takes
  // the held unit first and the holder second.
  auto holder = put(system, {4, 1}, 0x100, battle_kit::race_double);
  tobiro::battle::unit::make_hug(*held, *holder);
  const std::vector<aim_t> aims = search(battle_kit::skill_at_enemies, *actor, {}, {0, 0});
  ASSERT_EQ(aims.size(), 2u);
  // The loose unit at (2, 1) is nearer to the actor, so the pair's first place does not come from
  // distance.
  EXPECT_EQ(aims[0].rect, holder->area()) << "the pair comes first, on the holder's area";
  EXPECT_EQ(aims[0].units, (unit_list_t{held, holder}));
  EXPECT_EQ(aims[0].cells.size(), 4u);
  EXPECT_EQ(aims[1].units, unit_list_t{loose});
}

}  // namespace
