/*
 * Checks how a valet's HP, experience and place in the chain behave, and what the valet leaves in
 * the game data store. HP is kept in the store by race, so the tests compare what the unit reports
 * with what the store holds, sometimes after the unit is gone. One HP is the line between standing
 * and down, and crossing it moves the party counter. The chain tests need valets registered with
 * an open battle; the others mostly build a valet with no system.
 */
#include <gtest/gtest.h>

#include <cfloat>

#include "battle/unit/unit_world.h"
#include "battle/unit/valet_unit.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_section.h"
#include "game_data/store/valet_hp.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

class ValetUnit : public UnitFixture {
 protected:
  // Without a system the caller holds the only reference made here, so dropping it destroys the
  // valet; the tests of destruction rely on that. With a system the valet is entered under its id
  // and then registered, which the chain tests need.
  std::shared_ptr<valet_unit_t> make_valet(int race, horizontal_t<int> at = {0, 0}, system_t* system = nullptr,
                                           chain_key_t key = {})
  {
    auto valet = std::make_shared<valet_unit_t>(
        make_unit_init(system, serial, seeds, *data::find_unitinf(race), at, 4, type_word_valet), 0, key);
    if (system) {
      system->registry.units()[valet->id] = valet;
      system->register_unit(valet);
    }
    return valet;
  }

  // Reads the store and not the unit, so a test can see what a setter really wrote.
  static double stored_hp(int race) { return data::status_section_get().units[race].get().hp; }
};

TEST_F(ValetUnit, AValetEntersWithAtLeastOneHpAndFullWithoutAStoredState)
{
  data::set_valet_hp(race_valet, 0.3);
  // A stored 0.3 is raised to 1.0 on entry, while a race with no stored state reads DBL_MAX, the
  // value for full HP. Both valets are temporaries and gone by the next statement, so the last two
  // checks read what outlives the unit.
  EXPECT_EQ(make_valet(race_valet)->hp(), 1.0);
  EXPECT_EQ(make_valet(race_enemy)->hp(), DBL_MAX);
  EXPECT_EQ(stored_hp(race_enemy), DBL_MAX);
  EXPECT_TRUE(data::game_data_store().avalet.get().count(race_enemy)) << "an active valet";
}

TEST_F(ValetUnit, StoredHpIsNeverExactlyZeroAndStaysAtOneOnFloorsThatSaySo)
{
  const auto valet = make_valet(race_valet);
  valet->set_hp(0.0, true);
  // This is the smallest normal positive double: a stored zero becomes a value above zero that
  // still counts as down.
  EXPECT_EQ(stored_hp(race_valet), 2.2250738585072014e-308);
  EXPECT_EQ(valet->hp(), 2.2250738585072014e-308);

  system_t& system = open_battle();
  // Bit 0x04 of the floor state is what holds the valet at 1.0 below, although 0.4 is asked for.
  system.strata.floor_state_for_change().word |= 0x04;
  const auto held_up = make_valet(race_enemy, {0, 0}, &system);
  held_up->set_hp_within(0.4, true, 100.0);
  EXPECT_EQ(held_up->hp(), 1.0);
}

TEST_F(ValetUnit, CrossingOneHpMovesThePartyCounter)
{
  const auto valet = make_valet(race_valet);
  valet->set_hp(0.5, true);
  // Read after the drop to 0.5, so only the later changes count: 0.5 to 3.0 crosses one HP, 3.0 to
  // 4.0 does not.
  const std::int32_t before = party_change_count();
  valet->set_hp(3.0, true);
  EXPECT_EQ(party_change_count(), before + 1);
  valet->set_hp(4.0, true);
  EXPECT_EQ(party_change_count(), before + 1);
}

TEST_F(ValetUnit, AValetDownWhenDestroyedLeavesTheActiveSetWhole)
{
  auto valet = make_valet(race_valet);
  valet->set_hp(0.5, true);
  const std::int32_t before = party_change_count();
  valet.reset();
  EXPECT_EQ(party_change_count(), before + 1);
  EXPECT_FALSE(data::game_data_store().avalet.get().count(race_valet));
  // With its entry gone the race reads as full again, like one that had no stored state.
  EXPECT_EQ(data::valet_hp(race_valet), DBL_MAX);
}

TEST_F(ValetUnit, AStandingValetDestroyedMovesThePartyCounterOnce)
{
  auto valet = make_valet(race_valet);
  valet->set_hp(3.0, true);
  const std::int32_t before = party_change_count();
  valet.reset();
  // Leaving while standing is one change, not one for the lost HP and another for the removal.
  EXPECT_EQ(party_change_count(), before + 1);
}

TEST_F(ValetUnit, TheDownMarkerIsFixedAtTheFirstTakeAlong)
{
  const auto valet = make_valet(race_valet);
  valet->set_hp(0.5, true);
  // Must come while HP is below one: the marker taken here outlasts the later rise to 5.0.
  valet->take_along();
  valet->set_hp(5.0, true);
  EXPECT_EQ(valet->hp(), 0.0) << "down for the rest of its life";
}

TEST_F(ValetUnit, NegativeExperienceStopsAtZeroAndItsLevel)
{
  // 300 is exactly where level 3 starts in btLevel. Taking 1000 away would give -700, which stops
  // at 0 and so at level 1, while the best level stays 3.
  data::valet_section_for_change()[race_valet].level_state = {3, 3, 300};
  const auto valet = make_valet(race_valet);
  valet->add_experience(-1000);
  EXPECT_EQ(data::valet_section_get()[race_valet].level_state.experience, 0);
  EXPECT_EQ(valet->level(), 1);
  EXPECT_EQ(valet->best_level(), 3);
}

TEST_F(ValetUnit, TheChainSegmentIsTheAdjacentRunAroundTheUnit)
{
  system_t& system = open_battle();
  const auto player = add_unit(system, unit_type_player, race_player, {5, 5}, {}, true);
  const auto first = make_valet(race_valet, {5, 6}, &system, {0, false});
  const auto second = make_valet(race_enemy, {5, 7}, &system, {1, false});
  const auto third = make_valet(race_fighter, {9, 9}, &system, {2, false});

  // The second value is the unit's own position in the run: player 0, first 1, second 2. The third
  // valet stands apart at {9, 9} and forms a run of its own.
  auto [run, index] = chain_segment(*second);
  EXPECT_EQ(run, (std::vector<std::shared_ptr<battle::unit_t>>{player, first, second}));
  EXPECT_EQ(index, 2);
  std::tie(run, index) = chain_segment(*third);
  EXPECT_EQ(run, (std::vector<std::shared_ptr<battle::unit_t>>{third}));
  EXPECT_EQ(index, 0);

  player->hp_value = 0.5;
  std::tie(run, index) = chain_segment(*first);
  EXPECT_EQ(run, (std::vector<std::shared_ptr<battle::unit_t>>{first, second})) << "a dead player is in no run";
  EXPECT_EQ(chain_segment(*player).second, -1);
}

TEST_F(ValetUnit, ValetsWithTheEntryFlagFollowTheOthers)
{
  system_t& system = open_battle();
  // The flag outranks the number in the key: the flagged valet has the lowest number, 0, yet comes
  // after 3 and 7.
  const auto flagged = make_valet(race_valet, {0, 0}, &system, {0, true});
  const auto plain_late = make_valet(race_enemy, {0, 0}, &system, {7, false});
  const auto plain_early = make_valet(race_fighter, {0, 0}, &system, {3, false});
  EXPECT_EQ(first_roster_valet(system, true), plain_early);
  EXPECT_EQ(plain_early->chain_next(true), plain_late);
  EXPECT_EQ(plain_late->chain_next(true), flagged);
  EXPECT_EQ(flagged->chain_next(true), nullptr);
  plain_late->set_hp(0.5, true);
  EXPECT_EQ(plain_early->chain_next(true), flagged) << "a down valet is skipped";
  EXPECT_EQ(plain_early->chain_next(false), plain_late);
}

}  // namespace
}  // namespace tobiro::battle::unit
