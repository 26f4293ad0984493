// Floor transitions in the game data and floor loads into the battle.
#include <gtest/gtest.h>

#include "battle/kit/battle_fixture.h"
#include "game_data/floor/floor_advance.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

class FloorLoadingTest : public BattleFixture {
 protected:
  void stand_on(int floor, std::uint32_t kind, std::uint32_t high_bits = 0)
  {
    data::set_integer_value(7, floor);
    data::set_integer_value(6, std::int32_t(high_bits | kind << 16 | 1));
  }
};

TEST_F(FloorLoadingTest, NextFloorMovesTheDungeonPositionWithAndWithoutABattle)
{
  struct next_case {
    const char* what;
    int floor;
    std::uint32_t kind, high_bits;
    std::int32_t carry, requested;
    bool a, b, c;
    bool result;
    std::int32_t floor_after;
    std::uint32_t word_after;
    std::int32_t carry_after;
  };
  const next_case cases[] = {
      {"no floor", 0, 0, 0, 0, 5, false, true, true, false, 0, 0, 0},
      {"interlude asked", 1, 0, 0, 3, 0, false, false, true, true, 1, 0x00040001, 3},
      {"chance floor by the carry", 1, 0, 0, 1, 0, false, true, false, true, 1, 0x00010001, 1},
      {"chance roll fails: next floor", 1, 0, 0, 0, 0, false, true, false, true, 2, 0x20000002, 0},
      {"kind 3 with the roll stays", 3, 3, 0x04000000, 1, 0, false, true, false, true, 3, 0x04030001, 0},
      {"kind 2 turns into kind 3", 7, 2, 0x02000000, 1, 0, false, false, false, true, 7, 0x00030001, 0},
      {"kind 2 kept moves on", 7, 2, 0, 1, 0, true, false, false, true, 9, 0x00040009, 0},
      {"interlude returns to kind 0", 9, 4, 0, 1, 0, false, false, false, true, 9, 0x00000001, 0},
      {"request of a missing id lands above it", 1, 0, 0, 1, 8, false, false, false, true, 9, 0x00040009, 0},
      {"request above the last id", 1, 0, 0, 1, 13, false, false, false, false, 1, 0x00000001, 1},
  };
  for (const bool in_battle : {false, true}) {
    for (const next_case& c : cases) {
      if (in_battle) open_battle();
      stand_on(c.floor, c.kind, c.high_bits);
      if (c.floor == 0) data::set_integer_value(6, 0);
      data::set_integer_value(22, c.carry);
      data::set_integer_value(33, c.requested);
      data::dungeon_section_for_change().floor_counter = 4;
      EXPECT_EQ(advance_floor(c.a, c.b, c.c), c.result) << c.what;
      EXPECT_EQ(data::get_integer_value(7), c.floor_after) << c.what;
      EXPECT_EQ(std::uint32_t(data::get_integer_value(6)), c.word_after) << c.what;
      EXPECT_EQ(data::get_integer_value(22), c.carry_after) << c.what;
      EXPECT_EQ(data::get_integer_value(33), 0) << c.what;
      EXPECT_EQ(data::dungeon_section_get().floor_counter, 0) << c.what;
      battle_release();
    }
  }
}

TEST_F(FloorLoadingTest, KindThreeFloorsTakeTheSizeTheirFieldRecordSelects)
{
  struct size_case {
    int floor;
    std::int32_t w, h;
  };
  for (const size_case c : {size_case{floor_pair_2527, 13, 12}, {floor_pair_25, 11, 10}, {floor_pair_24, 9, 9}}) {
    system_t& system = open_battle(c.floor);
    ASSERT_TRUE(system.load_stratum(false)) << c.floor;
    EXPECT_EQ(system.floor_state.width, c.w) << c.floor;
    EXPECT_EQ(system.floor_state.height, c.h) << c.floor;
    ASSERT_TRUE(system.stratum);
    EXPECT_EQ(system.stratum->type, 2);
    EXPECT_EQ(system.stratum->x, c.w);
    battle_release();
  }
}

TEST_F(FloorLoadingTest, FixedSizeFloorsGetNoPopulationAndASecondFloorLoads)
{
  system_t& system = open_battle(floor_plain);
  ASSERT_TRUE(system.load_stratum(false));
  EXPECT_TRUE(system.initial_population_pending);
  ASSERT_TRUE(system.stratum);
  EXPECT_EQ(system.stratum->type, 1);
  EXPECT_EQ(system.stratum->name, "cave");
  const race_distributer_t& races = system.race_distributer();
  EXPECT_EQ(races.entries, (std::vector<distributer_entry_t>{{0.5, 10}, {1.5, 30}}));

  ASSERT_TRUE(advance_floor(false, false, false));
  ASSERT_TRUE(system.load_stratum(false));
  EXPECT_FALSE(system.initial_population_pending);
  EXPECT_EQ(system.floor_state.width, 12);
  EXPECT_EQ(system.floor_state.height, 10);
  EXPECT_TRUE(system.enemy_races->entries.empty());

  data::set_integer_value(7, 99);
  EXPECT_FALSE(system.load_stratum(false));
}

}  // namespace
}  // namespace tobiro::battle
