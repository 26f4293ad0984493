// The floors that placements and rewards are taken from, and the reward
// candidates the drop tables offer.
#include <gtest/gtest.h>

#include <set>

#include "battle/kit/battle_fixture.h"
#include "game_data/game_mode.h"
#include "game_data/records/floor_records.h"

namespace tobiro::battle {
namespace {

using namespace battle_kit;

class PlacementFloorsTest : public BattleFixture {
 protected:
  void TearDown() override
  {
    data::reset_game_mode();
    BattleFixture::TearDown();
  }

  // A difficulty whose level table shifts floors numbered up to 5 by two
  // and up to 10 by three; placement and reward floors by one and minus one.
  static info::difficultyinf_t shifting_difficulty()
  {
    info::difficultyinf_t d{};
    d.placement_steps[0] = {5, {2, 0, 0, 0}};
    d.placement_steps[1] = {10, {3, 0, 0, 0}};
    d.placement_floor_offset[0] = 1;
    d.placement_byte116[0] = -1;
    d.trap_byte120[0] = 9;
    return d;
  }

  std::set<std::int32_t> slot_ids(const reward_slot_t& slot)
  {
    std::set<std::int32_t> ids;
    for (const data::item_t& item : slot.candidates) ids.insert(item.id);
    return ids;
  }
};

TEST_F(PlacementFloorsTest, TheLevelTableShiftsTheFloorUntilTheNumberIsAboveEveryBound)
{
  const info::difficultyinf_t difficulty = shifting_difficulty();
  struct row {
    std::uint32_t number;
    std::int32_t floor;
  };
  // From floor 1: +2 is floor 3; +3 is floor 4; above every bound the floor itself.
  for (const row r : {row{1, 3}, row{5, 3}, row{6, 4}, row{10, 4}, row{11, 1}, row{60000, 1}}) {
    system_t& system = open_battle(floor_plain);
    ASSERT_TRUE(system.strata.load_stratum(false));
    system.set_difficulty(&difficulty);
    system.strata.floor_state_for_change().word = (system.strata.floor_state().word & 0xFFFF0000u) | r.number;
    ASSERT_NE(system.strata.leveled_floor_info(), nullptr);
    EXPECT_EQ(system.strata.leveled_floor_info()->id, r.floor) << r.number;
  }
}

TEST_F(PlacementFloorsTest, ShiftedFloorsStepBackWithinTheirThousandAndStayChosenUntilTheNextLoad)
{
  const info::difficultyinf_t difficulty = shifting_difficulty();
  system_t& system = open_battle(floor_snow);
  ASSERT_TRUE(system.strata.load_stratum(false));
  system.set_difficulty(&difficulty);
  // Floor 11 does not exist, so +1 steps back to the floor itself; -1 is 9;
  // +9 would be 19, and 12 is the first that exists stepping back; -20
  // starts at -10 and meets floor 1 first; +2000 steps back into the
  // thousand and meets 12.
  EXPECT_EQ(system.strata.placement_floor_info()->id, floor_snow);
  EXPECT_EQ(system.strata.reward_floor_info()->id, floor_interlude);
  EXPECT_EQ(system.strata.enemy_floor_info()->id, floor_last);
  EXPECT_EQ(system.strata.near_floor_info(-20)->id, floor_plain);
  EXPECT_EQ(system.strata.near_floor_info(2000)->id, floor_last);
  EXPECT_EQ(system.strata.near_floor_info(0)->id, floor_snow);

  info::difficultyinf_t later = difficulty;
  later.placement_byte116[0] = 2;
  system.set_difficulty(&later);
  EXPECT_EQ(system.strata.reward_floor_info()->id, floor_interlude);
  system.strata.reset_floor_optionals();
  EXPECT_EQ(system.strata.reward_floor_info()->id, floor_last);
}

TEST_F(PlacementFloorsTest, TheDifficultyTablesEntryThatFitsTheDungeonHidesTheDungeonTablesEvenWhenItsDrawFails)
{
  system_t& system = open_battle(floor_plain);
  ASSERT_TRUE(system.strata.load_stratum(false));
  data::set_game_mode(3, 2, 0, 0);
  reward_slots_t slots;
  system.rewards.collect_reward_candidates(slots, false, {10, 20, 30});
  // A fits kind 3 in the difficulty table; B fits only other kinds there,
  // so the kind-3 table's B is offered; C only the kind-3 table has; D fits
  // in the difficulty table at chance 0 and is not offered at all.
  EXPECT_EQ(slot_ids(slots[3]), (std::set<std::int32_t>{protection_a, protection_b, protection_c}));

  data::set_game_mode(0, 0, 0, 0);
  reward_slots_t plain;
  system.rewards.collect_reward_candidates(plain, false, {10, 20, 30});
  EXPECT_EQ(slot_ids(plain[3]), (std::set<std::int32_t>{protection_b, protection_c}));
  EXPECT_EQ(slot_ids(plain[0]), (std::set<std::int32_t>{weapon_of_10, weapon_of_10 + 1}));
  EXPECT_EQ(slot_ids(plain[1]), (std::set<std::int32_t>{weapon_of_20, weapon_of_20 + 1}));
  EXPECT_EQ(slot_ids(plain[4]), (std::set<std::int32_t>{accessory}));

  // A party without member 30 has no slot for its weapons; a disabled slot
  // takes nothing.
  reward_slots_t narrow;
  narrow[4].enabled = false;
  system.rewards.collect_reward_candidates(narrow, false, {10, 20, 0});
  EXPECT_TRUE(narrow[2].candidates.empty());
  EXPECT_TRUE(narrow[4].candidates.empty());
}

TEST_F(PlacementFloorsTest, GroupedValetsCountOncePerTenIds)
{
  struct row {
    std::vector<std::int32_t> ids;
    std::int32_t count;
  };
  const row rows[] = {
      {{101, 105, 112}, 2},
      {{101, 105, 112, 7}, 3},
      {{7, 7}, 2},
      {{}, 0},
  };
  for (const row& r : rows) {
    std::set<std::int32_t> groups;
    EXPECT_EQ(count_valet_entries(r.ids, groups), r.count);
  }
}

}  // namespace
}  // namespace tobiro::battle
