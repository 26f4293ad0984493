// What a unit may be found carrying on the current floor: the floor's drops
// of the asked item class, with their weights.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/system/floor_loot.h"
#include "game_data/records/unit_records.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

class FloorLootTest : public BattleFixture {};

TEST_F(FloorLootTest, TheLootIsTheFloorsDropsOfTheClass)
{
  system_t& system = open_battle(floor_plain);
  system.strata.floor_state_for_change().level = 2;
  std::vector<std::pair<double, std::int32_t>> found;
  for (const auto& [weight, record] : floor_loot(system, 0)) found.emplace_back(weight, record->id);
  // The world's items carry no class: every item drop of the floor is of
  // class 0, the difficulty table's first.
  EXPECT_EQ(found, (std::vector<std::pair<double, std::int32_t>>{{1, 50331682},
                                                                 {1, 33554449},
                                                                 {1, 33554450},
                                                                 {1, 33554465},
                                                                 {1, 33554466},
                                                                 {1, 33554481},
                                                                 {1, 33554482},
                                                                 {1, 50331683},
                                                                 {1, 67108881}}));
  EXPECT_TRUE(floor_loot(system, info::kRace60).empty()) << "no drop of the floor is of that class";
}

}  // namespace
}  // namespace tobiro::battle
