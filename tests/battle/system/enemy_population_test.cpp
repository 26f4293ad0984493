// Enemies of a floor: the race draw, the two forms of a race, the cells they
// take, mutants, the puppet preload and the gate of called enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/kit/battle_fixture.h"
#include "battle/system/enemy_templates.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

// Fills floors with enemies and reads the outcome back from the unit registry, the call log and
// the saved sections. Tests that need known races begin with floor_with_races(), which puts a
// given list in place of the floor's own weights; they then call population and gather the placed
// units with enemies(). Two tests leave population out and draw straight from a race_distributer_t
// or enemy_template(). Setup writes to the same log that the tests count, so it is cleared between
// the two.
class EnemyPopulationTest : public BattleFixture {
 protected:
  system_t& floor_with_races(std::vector<distributer_entry_t> races)
  {
    system_t& system = open_battle(floor_plain);
    EXPECT_TRUE(system.strata.load_stratum(false));
    // The entries go in after load_stratum(), so that loading cannot put the floor's own weights
    // over them, and before pick(), so that it works on the new list.
    race_distributer_t& distributer = system.population.race_distributer();
    distributer.entries = std::move(races);
    distributer.pick();
    log->lines.clear();
    return system;
  }

  // Keeps the registry's own order. The mutant check in FillCountsAttemptsAndMutants reads index 0
  // as the first enemy made, so sorting or regrouping here would break it.
  std::vector<std::shared_ptr<unit_t>> enemies(system_t& system)
  {
    std::vector<std::shared_ptr<unit_t>> out;
    for (const auto& [id, unit] : system.registry.units())
      if (unit->type == unit_type_enemy) out.push_back(unit);
    return out;
  }

  std::size_t count_lines(const std::string& prefix)
  {
    // rfind with position 0 matches only at the start of a line, so "preload" counts every preload
    // while "preload 10" narrows it to one race. It would also count "preload 100", which matters
    // when picking race ids.
    return std::size_t(std::count_if(log->lines.begin(), log->lines.end(),
                                     [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(EnemyPopulationTest, RacesWithoutWeightDrawNothing)
{
  // An empty list, a single zero weight and several zero weights must all end in race 0, the
  // answer for no race.
  for (const auto& races : {std::vector<distributer_entry_t>{}, std::vector<distributer_entry_t>{{0.0, race_enemy}},
                            std::vector<distributer_entry_t>{{0.0, race_enemy}, {0.0, race_big}}}) {
    race_distributer_t distributer;
    distributer.stream.set(0x1234567887654321ull);
    distributer.limit = 1.0;
    distributer.entries = races;
    distributer.pick();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(draw_race(distributer), 0);
  }
}

TEST_F(EnemyPopulationTest, TwoFormRacesAlternateWithinTheStreakLimit)
{
  open_battle(floor_plain);
  int base = 0, alternate = 0, run = 0, longest = 0, last = 0;
  for (int i = 0; i < 300; ++i) {
    const enemy_template_t made = enemy_template(race_two_forms);
    ASSERT_TRUE(made.race == race_two_forms_base || made.race == race_two_forms_alternate) << made.race;
    ASSERT_NE(made.record, nullptr);
    (made.race == race_two_forms_base ? base : alternate) += 1;
    // The run restarts at 1 when the form changes: base, base, alternate gives 1, 2, 1. Starting
    // last at 0, which is neither form, makes the first draw a run of 1.
    run = made.race == last ? run + 1 : 1;
    last = made.race;
    longest = std::max(longest, run);
  }
  // The streak limit alone would allow 75 of one form in 300 draws (three of one, then one of the
  // other, repeated), so more than 100 of each asks for a better balance than that.
  EXPECT_GT(base, 100);
  EXPECT_GT(alternate, 100);
  EXPECT_LE(longest, 3);
  EXPECT_NE(data::integer_section_get().at(37), 0);
  // Forms without records, and races of one form, stay as they are.
  EXPECT_EQ(enemy_template(race_lone_form).race, race_lone_form);
  EXPECT_EQ(enemy_template(race_enemy).race, race_enemy);
  // An unknown race yields a template with a null record, so callers have to test the record
  // before using it.
  EXPECT_EQ(enemy_template(999).record, nullptr);
}

TEST_F(EnemyPopulationTest, EnemiesOfOneFillNeverShareACell)
{
  system_t& system = floor_with_races({{1.0, race_enemy}});
  EXPECT_TRUE(system.population.add_initial_enemies(0, 30));
  std::set<std::pair<int, int>> cells;
  for (const auto& unit : enemies(system)) {
    EXPECT_TRUE(system.floor()->tile_at(unit->cell).open);
    // insert() reports false in second for a cell already taken, and the message then names that
    // cell. The size check below also proves that all 30 requested enemies found a place.
    EXPECT_TRUE(cells.insert({unit->cell.x, unit->cell.y}).second) << unit->cell.x << "," << unit->cell.y;
  }
  EXPECT_EQ(cells.size(), 30u);
}

TEST_F(EnemyPopulationTest, AGivenCellIsFacedWhenACellNearItIsFreeElseAnyFreeCellServes)
{
  system_t& system = floor_with_races({{1.0, race_enemy}});
  const auto never = [](std::int32_t) { return false; };
  std::optional<std::vector<std::int32_t>> cells;
  const std::shared_ptr<unit_t> anywhere = system.population.place_initial_enemy({0, 0}, never, cells, 0.0);
  ASSERT_NE(anywhere, nullptr);
  EXPECT_NE(anywhere->cell, (horizontal_t<int>{0, 0}));
  EXPECT_TRUE(system.floor()->tile_at(anywhere->cell).open);
  // The log line shows that a cell near the given one was asked for first; the turn code gave
  // none, and only then did the enemy go to some other open cell.
  EXPECT_EQ(count_lines("free cell by 4 near 0,0"), 1u);

  // The cast is unchecked and holds only while the fixture installs a recording_turn_code_t as the
  // turn code.
  std::static_pointer_cast<recording_turn_code_t>(system.parts.turn_code)->near_answers = true;
  const std::shared_ptr<unit_t> beside = system.population.place_initial_enemy({5, 5}, never, cells, 0.0);
  ASSERT_NE(beside, nullptr);
  // The enemy stands at 5,6 and the given cell is 5,5, so direction 0 looks towards the smaller y.
  EXPECT_EQ(beside->cell, (horizontal_t<int>{5, 6}));
  EXPECT_EQ(beside->dir, 0);
}

TEST_F(EnemyPopulationTest, TheFirstPlacementOfAFloorPreloadsItsRacesOnce)
{
  system_t& system = open_battle(floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  log->lines.clear();
  EXPECT_TRUE(system.population.add_initial_enemies(0, 2));
  EXPECT_TRUE(system.population.add_initial_enemies(0, 2));
  // Floor 1 weighs races 10 and 30.
  EXPECT_EQ(count_lines("preload"), 2u);
  EXPECT_EQ(count_lines("preload 10"), 1u);
  EXPECT_EQ(count_lines("preload 30"), 1u);
  // Loading the stratum again makes the next placement preload again. One enemy can draw only one
  // race, yet two preloads are expected: they follow the races the floor weighs, not those drawn.
  ASSERT_TRUE(system.strata.load_stratum(false));
  log->lines.clear();
  system.population.add_initial_enemies(0, 1);
  EXPECT_EQ(count_lines("preload"), 2u);
}

TEST_F(EnemyPopulationTest, FillCountsAttemptsAndMutants)
{
  {
    system_t& system = floor_with_races({{1.0, race_enemy}});
    // A count of zero or below returns false and places nothing, whichever kind is asked for.
    EXPECT_FALSE(system.population.add_initial_enemies(0, 0));
    EXPECT_FALSE(system.population.add_initial_enemies(1, -3));
    EXPECT_TRUE(enemies(system).empty());
  }
  {
    // Kind 1 makes its first enemy a mutant.
    system_t& system = floor_with_races({{1.0, race_enemy}});
    EXPECT_TRUE(system.population.add_initial_enemies(1, 3));
    const auto placed = enemies(system);
    ASSERT_EQ(placed.size(), 3u);
    const auto kind = [](const std::shared_ptr<unit_t>& u) { return std::int32_t(u->type_word() >> 8); };
    EXPECT_EQ(kind(placed[0]), 0x0C);
    EXPECT_EQ(kind(placed[1]), 1);
    EXPECT_EQ(kind(placed[2]), 1);
  }
  {
    // A race without a record places nothing: 5 + 1.5 × 3 attempts, each
    // one draw of two steps from the race stream.
    system_t& system = floor_with_races({{1.0, 999}});
    // The stream is copied before the fill so that it can be stepped forward separately and
    // compared afterwards.
    Xorshift::xorshift_t<64> expected = system.population.race_distributer().stream;
    // 5 + 1.5 × 3 is 9.5, cut to 9 attempts; at two steps each that makes 18.
    expected.discard(18);
    EXPECT_FALSE(system.population.add_initial_enemies(1, 3));
    EXPECT_EQ(system.population.race_distributer().stream.value(), expected.value());
  }
  {
    // A reserved mutant of a killed race with a mutant form raises the
    // fill by one, once.
    system_t& system = floor_with_races({{1.0, race_swapped}});
    // Both the reservation and the kill entry have to be in place before the fill, which then
    // turns the 3 requested enemies into 4.
    system.population.set_mutant_reservation(1);
    data::int_set_section_get(data::game_data_store().kill).insert(race_swapped);
    EXPECT_TRUE(system.population.add_initial_enemies(0, 3));
    EXPECT_EQ(enemies(system).size(), 4u);
    EXPECT_EQ(data::dungeon_section_get().head_value, 1u);
  }
}

TEST_F(EnemyPopulationTest, CallsStopOnceAsManyCountedEnemiesLiveAsTheFloorHasRooms)
{
  system_t& system = floor_with_races({{1.0, race_enemy}});
  ASSERT_EQ(system.floor()->room_count(), 4u);
  std::vector<std::shared_ptr<stand_in_unit_t>> counted;
  for (int i = 0; i < 4; ++i) {
    // The negative cells lie off the floor, so these units count towards the limit without taking
    // a cell from the called ones.
    counted.push_back(add_unit(system, unit_type_enemy, race_enemy, {-10 - i, -10}));
    // Kinds 1 and 4 are mixed to show that both count.
    counted.back()->flags[1] = i % 2 == 0 ? 1 : 4;
  }
  EXPECT_TRUE(system.population.call_enemies(no_position, 4, 2, false, 0.0f).empty());
  // With the fourth argument true the call goes through although the limit is reached.
  EXPECT_EQ(system.population.call_enemies(no_position, 4, 2, true, 0.0f).size(), 2u);
  counted[0]->hp_value = 0.0;
  // One counted enemy at 0 hp leaves three alive against four rooms, so calls open again. The two
  // enemies called just before are on the floor too; were they counted, the total would be five
  // and this call would return nothing.
  EXPECT_EQ(system.population.call_enemies(no_position, 4, 2, false, 0.0f).size(), 2u);
  // Called enemies come as kind 2, or 0x0E when the chance gate opens.
  const auto called = system.population.call_enemies(no_position, 4, 1, true, 1.0f);
  ASSERT_EQ(called.size(), 1u);
  EXPECT_EQ(std::int32_t(called[0]->type_word() >> 8), 0x0E);
}

}  // namespace
}  // namespace tobiro::battle
