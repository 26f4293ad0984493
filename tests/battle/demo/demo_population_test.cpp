// The demo hall filled as the demo dungeon fills it: enemies of its two
// races, stops, traps, items and stones, the same in every run.
#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "battle/kit/battle_fixture.h"
#include "game_data/demo_tables.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"

namespace tobiro::battle {
namespace {

class DemoPopulationTest : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    fixture::write_demo_tables();
  }

  // Every object of the filled hall as "record x,y dir", in id order; an
  // enemy by its race's base id, since the streak of the two-form coin
  // lives as long as the process and may turn a later run's pick.
  std::vector<std::string> filled_hall()
  {
    data::reset_all();
    stratum::unload_floor_tables();
    for (std::uint32_t i = 0; i < 4; ++i) data::set_integer_value(8 + i, std::int32_t(31 + i));
    data::player_section_get().insert(10);
    system_t& system = open_battle(8);
    EXPECT_TRUE(system.strata.load_stratum(false));
    EXPECT_TRUE(system.party.set_player(10, no_position, -1).success);
    EXPECT_TRUE(system.population.add_initial_enemies(0, INT_MIN));
    system.population.add_initial_stops();
    system.population.add_initial_traps(false, false);
    EXPECT_TRUE(system.population.add_initial_items(false));
    EXPECT_TRUE(system.population.add_special_stops({{1015, 1.0}, {1016, 2.0}}, 5.0));
    std::vector<std::string> out;
    const auto line = [&](std::int32_t record, const object_t& o) {
      std::ostringstream s;
      s << record << " " << o.cell.x << "," << o.cell.y << " " << o.dir;
      out.push_back(s.str());
    };
    for (const auto& [id, unit] : system.registry.units())
      if (!unit->leader()) line(unit->record->id / 10 * 10, *unit);
    for (const auto& [cell, lower] : system.registry.lowers()) line(lower->record->id, *lower);
    battle_release();
    return out;
  }
};

TEST_F(DemoPopulationTest, TheHallFillsAlikeInEveryRun)
{
  const std::vector<std::string> first = filled_hall();
  EXPECT_EQ(filled_hall(), first);
  // Four enemies of races 1001 and 1002 (1001 shows in either of its two
  // forms), stops 1012, traps, items (those of the dungeon's first
  // floor, which the hall is) and the script's stones.
  EXPECT_EQ(first, (std::vector<std::string>{"1000 12,3 4", "1000 2,2 4", "1000 7,2 4", "1000 12,9 4", "1012 2,4 4",
                                             "1012 6,5 4", "16777217 6,2 4", "16777217 2,3 4", "33554433 11,10 4",
                                             "33554434 5,8 4", "83886081 5,6 4", "83886081 9,6 4", "1015 4,10 4",
                                             "1016 4,3 4", "1016 5,9 4", "1015 10,2 4"}));
}

}  // namespace
}  // namespace tobiro::battle
