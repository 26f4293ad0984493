// Floor transitions in the game data and floor loads into the battle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "battle/kit/battle_fixture.h"
#include "battle/system/floor_event.h"
#include "game_data/floor/running_floor.h"
#include "game_data/records/floor_records.h"
#include "game_data/floor/floor_advance.h"
#include "game_data/store/game_data_store.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

class FloorLoadingTest : public BattleFixture {
 protected:
  // Puts the dungeon position into integer values 7 and 6: the floor, and a word with the kind
  // from bit 16 up and 1 in its low half. stand_on(3, 3, 0x04000000) stores 0x04030001.
  void stand_on(int floor, std::uint32_t kind, std::uint32_t high_bits = 0)
  {
    data::set_integer_value(7, floor);
    data::set_integer_value(6, std::int32_t(high_bits | kind << 16 | 1));
  }
};

TEST_F(FloorLoadingTest, NextFloorMovesTheDungeonPositionWithAndWithoutABattle)
{
  // One transition: carry and requested go into integer values 22 and 33, a, b and c are passed on
  // to advance_floor, and the rest is the position expected afterwards.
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
  // Read the words by their halves. A carry of 1 turns 0x00000001 into 0x00010001, kind 1 on the
  // same floor, while a failed roll moves on to floor 2. Request 8 finds no such floor and takes
  // 9; request 13 has nothing above it, so the call fails and the position stays.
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
  // The whole table runs without a battle and then with one, and the outcome must be the same both
  // times.
  for (const bool in_battle : {false, true}) {
    for (const next_case& c : cases) {
      if (in_battle) open_battle();
      stand_on(c.floor, c.kind, c.high_bits);
      // stand_on sets the low half to 1, but having no floor means a word of 0, which must also
      // come out unchanged.
      if (c.floor == 0) data::set_integer_value(6, 0);
      data::set_integer_value(22, c.carry);
      data::set_integer_value(33, c.requested);
      // A counter other than 0 makes its reset visible. Both the counter and the request are
      // expected to be cleared in every row, also in those where advance_floor returns false.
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
  // The three floors are all expected to give stratum type 2, so only the size tells them apart;
  // the stratum's own x has to agree with the floor's width.
  for (const size_case c : {size_case{floor_pair_2527, 13, 12}, {floor_pair_25, 11, 10}, {floor_pair_24, 9, 9}}) {
    system_t& system = open_battle(c.floor);
    ASSERT_TRUE(floors()->load_stratum(false)) << c.floor;
    EXPECT_EQ(system.strata.floor_state().width, c.w) << c.floor;
    EXPECT_EQ(system.strata.floor_state().height, c.h) << c.floor;
    // Stops the test here if no stratum was made, because the next lines dereference it.
    ASSERT_TRUE(system.strata.stratum());
    EXPECT_EQ(system.strata.stratum()->type, 2);
    EXPECT_EQ(system.strata.stratum()->x, c.w);
    battle_release();
  }
}

TEST_F(FloorLoadingTest, FixedSizeFloorsGetNoPopulationAndASecondFloorLoads)
{
  system_t& system = open_battle(floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  // The first floor leaves its population pending and fills the race list. Both must be gone after
  // the second load, so these checks also guard against state left over from the floor before.
  EXPECT_TRUE(system.population.initial_population_pending());
  ASSERT_TRUE(system.strata.stratum());
  EXPECT_EQ(system.strata.stratum()->type, 1);
  EXPECT_EQ(system.strata.stratum()->name, "cave");
  const race_distributer_t& races = system.population.race_distributer();
  EXPECT_EQ(races.entries, (std::vector<distributer_entry_t>{{0.5, 10}, {1.5, 30}}));

  // With no request and all three switches off this simply goes to the next floor, whose size is
  // fixed at 12 by 10.
  ASSERT_TRUE(advance_floor(false, false, false));
  ASSERT_TRUE(floors()->load_stratum(false));
  EXPECT_FALSE(system.population.initial_population_pending());
  EXPECT_EQ(system.strata.floor_state().width, 12);
  EXPECT_EQ(system.strata.floor_state().height, 10);
  EXPECT_TRUE(system.population.enemy_races()->entries.empty());

  // No floor has the id 99, so loading must report failure.
  data::set_integer_value(7, 99);
  EXPECT_FALSE(floors()->load_stratum(false));
}

TEST_F(FloorLoadingTest, TheStageModeFollowsTheFieldAndTheFieldCameraFollowsTheMap)
{
  struct mode_case {
    const char* field;
    const char* expected;
  };
  const mode_case cases[] = {{"cave", "stage mode 1"}, {"one", "stage mode 5"}};
  for (const mode_case& c : cases) {
    system_t& system = open_battle();
    ASSERT_TRUE(system.strata.load_fixed_stratum(6, 6, c.field, 2, false)) << c.field;
    // The whole log is compared, so loading must write the stage mode first, then the field
    // camera, and nothing else.
    EXPECT_EQ(log->lines, (std::vector<std::string>{c.expected, "field camera"})) << c.field;
    battle_release();
  }
}

// The same calls are made before, during and after a battle. Direction 4 is the answer whenever
// there is no player to face, and -1 means the point lies on the player's own cell.
TEST_F(FloorLoadingTest, TheFloorFunctionsReachTheRunningBattleOnly)
{
  EXPECT_EQ(floors()->running_floor(), nullptr);
  EXPECT_FALSE(floors()->load_stratum(false));
  EXPECT_EQ(floors()->face_player_direction(8, 8, 0), 4);
  system_t& system = open_battle(floor_snow);
  ASSERT_TRUE(floors()->load_stratum(false));
  const running_floor_t* floor = floors()->running_floor();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->weather, 2);  // snow, met for the first time
  EXPECT_EQ(floor->room_size_x, 6);
  EXPECT_EQ(floor->room_size_z, 4);
  EXPECT_EQ(floors()->face_player_direction(8, 8, 0), 4);  // no player yet
  add_unit(system, unit_type_player, race_player, {10, 10}, {}, true);
  EXPECT_EQ(floors()->face_player_direction(8, 8, 0), -1);  // the player's own cell
  // The point differs from the player by 0 along one axis and 4 along the other. atan2(4, 0) is a
  // quarter turn, and the added 1.5707964 makes it a half turn before it becomes a direction.
  EXPECT_EQ(floors()->face_player_direction(8, 4, 0), yaw_to_dir(std::atan2(4.0f, 0.0f) + 1.5707964f));
  // The floor pointer obtained above is not used after this, as the running floor goes away with
  // the battle.
  battle_release();
  EXPECT_EQ(floors()->running_floor(), nullptr);
  EXPECT_EQ(floors()->face_player_direction(8, 8, 0), 4);
}

// Integer value 36 remembers the events already met as bits: rain sets 2, and snow after rain
// makes it 6. A first meeting adds 0x0100 to the result, so rain gives 0x0301 at first and 0x0201
// later; the low byte is 1 for rain and 2 for snow.
TEST_F(FloorLoadingTest, AFloorEventComesAtItsFirstMeetingAndThenByChance)
{
  struct event_case {
    const char* what;
    const char* field;
    std::uint32_t kind;
    std::int32_t terrain_kind;
    std::uint8_t record_flags;
    std::int32_t met_before;
    std::uint32_t expected;
    std::int32_t met_after;
  };
  // Record flag 0x04 keeps the weather: the result is 0x0200 with an empty low byte, and the event
  // does not count as met.
  const event_case cases[] = {
      {"a field without events", "cave", 0, 0, 0, 0, 0x0000, 0},
      {"first rain on a wet field", "wet", 0, 0, 0, 0, 0x0301, 2},
      {"rain again at a sure chance", "wet", 0, 0, 0, 2, 0x0201, 2},
      {"a floor kind without events", "wet", 2, 0, 0, 0, 0x0000, 0},
      {"a terrain without events", "wet", 0, 3, 0, 0, 0x0000, 0},
      {"a floor that keeps its weather", "wet", 0, 0, 0x04, 0, 0x0200, 0},
      {"first snow", "snow", 0, 0, 0, 2, 0x0502, 6},
      {"no snow on the pair's second floor", "snow", 3, 0, 0, 0, 0x0000, 0},
  };
  for (const event_case& c : cases) {
    // The record starts zeroed and strncpy stops at the array's size, so the name ends in a null
    // as long as it is shorter than the array.
    info::floorinf_t record{};
    std::strncpy(record.terrain_name, c.field, sizeof record.terrain_name);
    record.flags = c.record_flags;
    // The state is built by hand, since the roll needs no battle: it works from this floor, its
    // record and integer value 36. The record is a local of the same pass, so the pointer stays
    // valid for the call.
    floor_state_t floor;
    floor.word = c.kind << 16;
    floor.terrain_kind = c.terrain_kind;
    floor.record = &record;
    data::set_integer_value(36, c.met_before);
    EXPECT_EQ(roll_floor_event(floor), c.expected) << c.what;
    EXPECT_EQ(data::get_integer_value(36), c.met_after) << c.what;
  }
}

}  // namespace
}  // namespace tobiro::battle
