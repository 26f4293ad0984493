/*
 * Checks how enemies and valets decide whether to hide, through the step they return: 1 hides, 2
 * shows and 0 leaves things as they are. An enemy looks at the living player, a valet at the
 * nearest living hostile. Both measure against a configured reach plus the adjacent ring, and
 * remember the turn they last had a reason. Early in a battle the decision is put off and the unit
 * waits in the system's watch list. Tests move units and set system.turn between calls, so each
 * step depends on those before it.
 */
#include <gtest/gtest.h>

#include "battle/kit/tuned_config.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/unit_world.h"
#include "battle/unit/valet_unit.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

// A valet whose passives the test gives.
class lurking_valet_t : public valet_unit_t {
 public:
  using valet_unit_t::valet_unit_t;
  // Hands out the map itself and not a copy, so a test can add passives after the valet was made.
  // The caches must then be dropped for the change to be seen.
  data::shared_passive_map_t passive_source() const override { return passives; }
  data::shared_passive_map_t passives = std::make_shared<data::passive_map_t>();
};

class NpcVisibility : public UnitFixture {
 protected:
  void TearDown() override
  {
    visibility_watch_list().clear();
    UnitFixture::TearDown();
  }

  std::shared_ptr<enemy_unit_t> make_enemy(system_t& system, horizontal_t<int> at)
  {
    auto enemy = std::make_shared<enemy_unit_t>(
        make_unit_init(&system, serial, seeds, *data::find_unitinf(race_fighter), at, 4, type_word_enemy), 1);
    // Set directly, so the unit lurks without owning a lurking passive.
    enemy->lurking = true;
    system.units[enemy->id] = enemy;
    return enemy;
  }

  std::shared_ptr<lurking_valet_t> make_valet(system_t& system, horizontal_t<int> at)
  {
    auto valet = std::make_shared<lurking_valet_t>(
        make_unit_init(&system, serial, seeds, *data::find_unitinf(race_valet), at, 4, type_word_valet), 0,
        chain_key_t{});
    valet->lurking = true;
    system.units[valet->id] = valet;
    return valet;
  }
};

TEST_F(NpcVisibility, AnEnemyHidesWhileTheLivingPlayerStandsWithinTheConfiguredReach)
{
  // Clears setting 83, so the built-in reach of 3 applies.
  const tuned_config_t unset({{83, fixture::tv()}});
  system_t& system = open_battle();
  system.turn.e4 = 5;
  const auto player = add_unit(system, unit_type_player, race_player, {14, 10}, {}, true);
  const auto enemy = make_enemy(system, {10, 10});
  // The player is 4 cells away: one for the adjacent ring and 3 for the reach.
  EXPECT_EQ(enemy->visibility_step(false), 1) << "distance 4 is within 3 besides the adjacent ring";
  EXPECT_EQ(enemy->ai_memory().last_near_turn, 5);

  // Now 5 cells away and out of reach. The last reason dates from 5, so at 6 the unit still waits,
  // and at 7 the gap of 2 lets it show.
  player->cell = {15, 10};
  system.turn.e4 = 6;
  EXPECT_EQ(enemy->visibility_step(false), 0) << "no reason for one turn: it stays";
  EXPECT_EQ(enemy->visibility_step(true), 2) << "unless forced";
  system.turn.e4 = 7;
  EXPECT_EQ(enemy->visibility_step(false), 2) << "a full turn without a reason: it shows";

  player->cell = {11, 11};
  // Less than one hit point counts as fallen, even though the player now stands right next to the
  // enemy.
  player->hp_value = 0.5;
  EXPECT_EQ(enemy->visibility_step(false), 2) << "a fallen player hides nobody";
  enemy->lurking = false;
  // The player is alive and adjacent again, so the 0 is due to the cleared lurking flag alone.
  player->hp_value = 1.0;
  EXPECT_EQ(enemy->visibility_step(true), 0) << "only lurking units decide";
}

TEST_F(NpcVisibility, TheConfiguredReachNeverPassesFive)
{
  // The setting of 9 is cut to 5, which with the adjacent ring reaches 6 cells: x 16 is in reach
  // from x 10, x 17 is not.
  const tuned_config_t wide({{83, fixture::tv(9)}});
  system_t& system = open_battle();
  system.turn.e4 = 5;
  const auto player = add_unit(system, unit_type_player, race_player, {16, 10}, {}, true);
  const auto enemy = make_enemy(system, {10, 10});
  EXPECT_EQ(enemy->visibility_step(false), 1);
  player->cell = {17, 10};
  EXPECT_EQ(enemy->visibility_step(false), 0) << "hidden this turn, no reason now";
}

TEST_F(NpcVisibility, EarlyDecisionsWaitForThePlayersTurnUnlessAsked)
{
  system_t& system = open_battle();
  system.turn.e4 = 1;
  add_unit(system, unit_type_player, race_player, {11, 10}, {}, true);
  const auto enemy = make_enemy(system, {10, 10});
  EXPECT_EQ(enemy->visibility_step(false), 0);
  // The player is adjacent, yet the forced call shows the enemy, because a decision that is put
  // off gives no reason to hide.
  EXPECT_EQ(enemy->visibility_step(true), 2) << "put off, but a forced call shows it";
  ASSERT_EQ(system.visibility_watch.size(), 1u) << "waiting once";

  // The request lets the unit decide at once, takes it off the waiting list and is used up by that
  // call.
  enemy->visibility_recheck = true;
  EXPECT_EQ(enemy->visibility_step(false), 1);
  EXPECT_TRUE(system.visibility_watch.empty());
  EXPECT_FALSE(enemy->visibility_recheck) << "a one-shot request";
}

TEST_F(NpcVisibility, AValetHidesFromTheNearestLivingHostileAndKeepsToIt)
{
  system_t& system = open_battle();
  system.turn.e4 = 5;
  add_unit(system, unit_type_player, race_player, {0, 0}, {}, true);
  const auto valet = make_valet(system, {10, 10});
  add_unit(system, unit_type_valet, race_valet, {11, 10});
  // Each of these units fails one condition: the second valet is a friend, the object is no
  // target, the fallen has too few hit points, and the last stands 5 cells away where 4 is the
  // limit.
  add_unit(system, unit_type_enemy, race_object, {11, 11});
  const auto fallen = add_unit(system, unit_type_enemy, race_enemy, {10, 11});
  fallen->hp_value = 0.5;
  const auto far = add_unit(system, unit_type_enemy, race_enemy, {15, 10});
  EXPECT_EQ(valet->visibility_step(false), 2) << "friends, objects, the fallen and the far are no reason";

  const auto near = add_unit(system, unit_type_enemy, race_enemy, {14, 10});
  EXPECT_EQ(valet->visibility_step(false), 1);
  EXPECT_EQ(valet->near_unit.lock(), near);

  // Out of the unit list, this hostile can't be found by a search any more. That it still counts
  // shows that the valet checks its remembered unit first.
  system.units.erase(near->id);
  near->cell = {13, 13};
  // Distance is the larger of the two axes, so {14, 14} is 4 cells from {10, 10} and just within
  // reach.
  far->cell = {14, 14};
  EXPECT_EQ(valet->visibility_step(false), 1) << "the remembered hostile is still near";
  EXPECT_EQ(valet->near_unit.lock(), near) << "kept without a search";
  // The remembered hostile is now 10 cells away, so the valet searches again and takes the one at
  // {14, 14}.
  near->cell = {20, 20};
  EXPECT_EQ(valet->visibility_step(false), 1) << "then the next near hostile";
  EXPECT_EQ(valet->near_unit.lock(), far);
}

TEST_F(NpcVisibility, AHiddenValetKeepsItsStrongestLurkingOpacity)
{
  system_t& system = open_battle();
  const auto player = add_unit(system, unit_type_player, race_player, {0, 0}, {}, true);
  const auto valet = make_valet(system, {10, 10});
  data::add_passive_source(passive_lurking, *valet->passives, 1);
  // The passives were changed behind the valet's back, so its cached view of them has to go before
  // the opacity is asked.
  valet->drop_caches();
  // The value is stored as a float, so the expected number is widened from 0.4f; the double 0.4
  // would not compare equal.
  EXPECT_EQ(valet->hidden_opacity(), double(0.4f)) << "the larger of 0.25 and 0.4";
  player->passives.insert(29);
  EXPECT_EQ(valet->hidden_opacity(), 0.0) << "a player who sees all";
  // Takes away the player's passive first, so the next 0.0 comes from the lurking flag alone.
  player->passives.clear();
  valet->lurking = false;
  EXPECT_EQ(valet->hidden_opacity(), 0.0);
}

}  // namespace
}  // namespace tobiro::battle::unit
