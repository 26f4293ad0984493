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

  // Every object of the filled hall as "record x,y dir", in id order.
  std::vector<std::string> filled_hall()
  {
    data::reset_all();
    stratum::unload_floor_tables();
    for (std::uint32_t i = 0; i < 4; ++i) data::set_integer_value(8 + i, std::int32_t(31 + i));
    data::player_section_get().insert(10);
    system_t& system = open_battle(8);
    EXPECT_TRUE(system.load_stratum(false));
    EXPECT_TRUE(system.set_player(10, no_position, -1).success);
    EXPECT_TRUE(system.add_initial_enemies(0, INT_MIN));
    system.add_initial_stops();
    system.add_initial_traps(false, false);
    EXPECT_TRUE(system.add_initial_items(false));
    EXPECT_TRUE(system.add_special_stops({{1015, 1.0}, {1016, 2.0}}, 5.0));
    std::vector<std::string> out;
    const auto line = [&](const object_t& o) {
      std::ostringstream s;
      s << o.record->id << " " << o.cell.x << "," << o.cell.y << " " << o.dir;
      out.push_back(s.str());
    };
    for (const auto& [id, unit] : system.units)
      if (!unit->leader()) line(*unit);
    for (const auto& [cell, lower] : system.lowers) line(*lower);
    battle_release();
    return out;
  }
};

TEST_F(DemoPopulationTest, TheHallFillsAlikeInEveryRun)
{
  const std::vector<std::string> first = filled_hall();
  EXPECT_EQ(filled_hall(), first);
  // Stops 1012, traps, items and the script's stones.
  EXPECT_EQ(first, (std::vector<std::string>{"1012 5,5 4", "1012 9,4 4", "16777217 12,6 4", "16777217 4,3 4",
                                             "33554433 11,7 4", "33554433 7,3 4", "33554434 12,8 4",
                                             "83886081 12,3 4", "1015 8,2 4", "1016 3,8 4", "1016 5,6 4",
                                             "1015 7,4 4", "1016 2,5 4", "1016 6,4 4", "1015 5,8 4",
                                             "1016 4,2 4", "1016 7,5 4", "1015 12,5 4"}));
}

}  // namespace
}  // namespace tobiro::battle
