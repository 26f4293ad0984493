// The demo dungeon's floors, compiled from the demo sources: each floor of
// the table loads into a battle with the size its kind and the configuration
// give it.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "battle/kit/recording_parts.h"
#include "game_data/demo_tables.h"

namespace tobiro::battle {
namespace {

class DemoFloorsTest : public battle_kit::BattleFixture {
 protected:
  void SetUp() override
  {
    BattleFixture::SetUp();
    fixture::write_demo_tables();
    data::reset_all();
    stratum::unload_floor_tables();
  }
};

TEST_F(DemoFloorsTest, EveryFloorLoadsWithTheSizeOfItsKind)
{
  // A generated floor reports no size; the one-room floors of kinds 1 and 4
  // draw theirs from a range.
  struct floor_case {
    int id;
    std::uint32_t kind;
    std::int32_t w_min, w_max, h_min, h_max;
    bool populated;
  };
  const floor_case cases[] = {
      {1, 0, 0, 0, 0, 0, true}, {2, 0, 0, 0, 0, 0, true},  {3, 2, 7, 7, 7, 7, true}, {4, 1, 7, 11, 5, 9, true},
      {5, 2, 7, 7, 7, 7, true}, {6, 4, 7, 11, 5, 9, true}, {7, 5, 9, 9, 9, 9, true}, {8, 0, 11, 11, 9, 9, false},
  };
  for (const floor_case& c : cases) {
    system_t& system = open_battle(c.id);
    EXPECT_TRUE(system.strata.load_stratum(false)) << c.id;
    EXPECT_NE(system.floor(), nullptr) << c.id;
    EXPECT_EQ(system.strata.floor_state().kind(), c.kind) << c.id;
    EXPECT_GE(system.strata.floor_state().width, c.w_min) << c.id;
    EXPECT_LE(system.strata.floor_state().width, c.w_max) << c.id;
    EXPECT_GE(system.strata.floor_state().height, c.h_min) << c.id;
    EXPECT_LE(system.strata.floor_state().height, c.h_max) << c.id;
    EXPECT_EQ(system.population.initial_population_pending(), c.populated) << c.id;
    battle_release();
  }
}

// The stage reveals and marks the map of the floor the battle loaded, and
// of the new one once the floor is loaded again.
TEST_F(DemoFloorsTest, TheStageIsGivenTheLoadedFloor)
{
  system_t& system = open_battle(8);
  const auto* stage = dynamic_cast<const battle_kit::recording_stage_t*>(system.parts.stage.get());
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(system.strata.load_stratum(false));
  EXPECT_NE(stage->floor, nullptr);
  EXPECT_EQ(stage->floor, system.floor());
  ASSERT_TRUE(system.strata.load_stratum(false));
  EXPECT_EQ(stage->floor, system.floor());
}

}  // namespace
}  // namespace tobiro::battle
