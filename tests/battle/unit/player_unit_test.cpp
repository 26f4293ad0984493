/*
 * Checks that a player unit keeps its changing state in the stored game data rather than in
 * itself. Most tests build a player with make_player, change a section through its for_change
 * accessor or call the unit, then compare what the other side reports. Answers that depend on the
 * floor need an open battle whose system is handed to the player. Some answers are cached in the
 * status section, so those tests also fix when a stored value wins over a fresh one. Teardown
 * resets the append conditions first, because they are reached without a unit or a system and
 * would otherwise carry over between tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "battle/unit/append_conditions.h"
#include "battle/unit/battle_memory.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit_world.h"
#include "game_data/record_queries.h"
#include "game_data/store/dungeon_bonuses.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/status_section.h"

namespace tobiro::battle::unit {
namespace {

using namespace battle_kit;

class PlayerUnit : public UnitFixture {
 protected:
  void TearDown() override
  {
    reset_append_conditions();
    UnitFixture::TearDown();
  }

  // Without a system the unit belongs to no battle, which is enough for tests of stored values
  // alone. The id is drawn from the fixture's serial, so two players made in one test get
  // different ids.
  std::shared_ptr<player_unit_t> make_player(system_t* system = nullptr)
  {
    return std::make_shared<player_unit_t>(
        make_unit_init(system, serial, seeds, *data::find_unitinf(race_player), {4, 4}, 4, type_word_player));
  }
};

TEST_F(PlayerUnit, ExperienceLivesInTheGameData)
{
  const auto player = make_player();
  data::level_state& pc = data::pc_section_for_change();
  // Both levels start at 2 with 200 experience. Taking 500 away stops at 0 instead of -300 and the
  // level falls to 1. Adding 350 then passes the best level of 2 and reaches 3, which is reported
  // as kind 2.
  pc = {2, 2, 200};
  EXPECT_EQ(player->add_experience(0).kind, 0);
  EXPECT_EQ(data::pc_section_get().experience, 200);
  player->add_experience(-500);
  EXPECT_EQ(data::pc_section_get().experience, 0);
  EXPECT_EQ(player->level(), 1);
  EXPECT_EQ(player->add_experience(350).kind, 2) << "a new best level";
  EXPECT_EQ(player->best_level(), 3);

  // Experience of 50 is too little for level 3, which starts at 300, so the clamp raises the
  // stored total to 300.
  pc = {3, 3, 50};
  EXPECT_EQ(player->clamp_experience(1), 0);
  EXPECT_EQ(data::pc_section_get().experience, 300) << "the current level's threshold";
}

TEST_F(PlayerUnit, StoredHpStaysAtOneOnFloorsThatSaySo)
{
  system_t& system = open_battle();
  const auto player = make_player(&system);
  EXPECT_FALSE(player->set_hp(0.5, true));
  EXPECT_EQ(player->hp(), 0.5);
  // Bit 0x04 of the floor word turns the lower limit on: the call that stored 0.5 above now stores
  // 1.0.
  system.strata.floor_state_for_change().word |= 0x04;
  player->set_hp(0.5, true);
  EXPECT_EQ(player->hp(), 1.0);
  // The party setter names no unit but obeys the same limit, so 0.25 is stored as 1.0.
  set_party_hp(0.25);
  EXPECT_EQ(data::status_section_get().hp, 1.0);
  EXPECT_TRUE(player->leader()) << "the registry finds the player by its leader flag";
}

TEST_F(PlayerUnit, PartyGaugesAreLimitedByTheirMaxima)
{
  std::vector<std::int32_t>& table = data::integer_section_get();
  // The MP maximum is read from slot 14, so the table needs at least 15 entries for there to be
  // one.
  table.assign(15, 0);
  table[14] = 20;
  set_party_mp(30);
  EXPECT_EQ(party_mp(), 20);
  set_party_mp(-3);
  EXPECT_EQ(party_mp(), 0);
  set_party_mp(30);
  // Cutting the table to 14 entries removes the maximum, which then reads as 0. The gauge also
  // reads 0 although it was set before the cut, so the limit is applied on reading too.
  table.resize(14);
  EXPECT_EQ(party_max_mp(), 0);
  EXPECT_EQ(party_mp(), 0);

  data::tp_bonus(data::dungeon_section_for_change()) = 2;
  EXPECT_EQ(tp_limit(), 1) << "configuration 4 caps 1 + 2";
  set_party_tp(5);
  EXPECT_EQ(party_tp(), 1);

  // The table is still short here, so limit_to_mp follows the 8 just stored and not a maximum of
  // 0: 5 fits, 10 is cut to 8.
  set_party_mp(8);
  EXPECT_EQ(limit_to_mp(5), 5);
  EXPECT_EQ(limit_to_mp(10), 8);
}

TEST_F(PlayerUnit, AChosenAttackOverridesUnlessItIsTheNoneSkill)
{
  const auto player = make_player();
  EXPECT_FALSE(player->attack_overridden());
  data::status_section_for_change().derived_skill_id = 0x22FFFFFF;
  EXPECT_FALSE(player->attack_overridden());
  data::status_section_for_change().derived_skill_id = skill_a;
  EXPECT_TRUE(player->attack_overridden());
}

TEST_F(PlayerUnit, SightIsUnlimitedWithPassive29ElseCachedInTheStatus)
{
  system_t& system = open_battle();
  system.strata.floor_state_for_change().append_switch = true;
  const auto player = make_player(&system);
  EXPECT_EQ(player->sight_range().unlimited, true);
  EXPECT_EQ(data::status_section_get().derived_value, 0) << "the cache is left alone";

  // With the switch off, both the append conditions and the unit's caches are reset before asking
  // again, so that the answer comes from the floor's sight of 4 and not from the first query.
  system.strata.floor_state_for_change().append_switch = false;
  system.strata.floor_state_for_change().sight = 4;
  reset_append_conditions();
  player->drop_caches();
  const sight_t sight = player->sight_range();
  EXPECT_FALSE(sight.unlimited);
  EXPECT_EQ(sight.cells, 4);
  EXPECT_EQ(data::status_section_get().derived_value, 4);
  system.strata.floor_state_for_change().sight = 9;
  EXPECT_EQ(player->sight_range().cells, 4) << "answered from the cache";
}

TEST_F(PlayerUnit, ConditionsDecideTheFormAndTheFloorAddsToPassive32)
{
  // The condition is in the status before the player is made, and the new unit's type word then
  // carries bit 0x04. The player made after the conditions are cleared lacks it.
  data::status_section_for_change().conditions.insert(0, {.id = 0x24000012});
  system_t& system = open_battle();
  system.strata.floor_state_for_change().record_flags = 0x400;
  const auto bound = make_player(&system);
  EXPECT_EQ(bound->type_word() & 0x04, 0x04u);
  EXPECT_EQ(bound->sorted_passive32_values(), (std::vector<std::int32_t>{0x2400001E}));

  data::status_section_for_change().conditions.clear();
  EXPECT_EQ(make_player(&system)->type_word() & 0x04, 0u);
}

TEST_F(PlayerUnit, TheFloorRecordsFlagWordReachesTheUnits)
{
  system_t& marked = open_battle(floor_numbered);
  ASSERT_TRUE(marked.strata.load_stratum(false));
  EXPECT_EQ(marked.strata.floor_state().record_flags, 0x400u) << "byte 157 is the flag word's second byte";
  EXPECT_EQ(make_player(&marked)->sorted_passive32_values(), (std::vector<std::int32_t>{0x2400001E}));
  // One battle is released before the next is opened. Each floor is loaded before its player is
  // asked, because the flag word comes from the loaded floor record.
  battle_release();
  system_t& plain = open_battle(floor_plain);
  ASSERT_TRUE(plain.strata.load_stratum(false));
  EXPECT_TRUE(make_player(&plain)->sorted_passive32_values().empty());
}

TEST_F(PlayerUnit, TakingAlongHandsThePlayerControlObjectThenItsOwnToTheActor)
{
  system_t& system = open_battle();
  const auto player = make_player(&system);
  player->take_along();
  EXPECT_TRUE(log->lines.empty()) << "nothing held, nothing kept";

  player->pc = std::make_shared<logic::pc_t>();
  player->pc->held = std::make_shared<int>(1);
  player->held = std::make_shared<int>(2);
  player->take_along();
  // Both log lines carry the player's own id, even for the object held by the control object. The
  // order shows only in the kept list.
  const std::string keep = "keep " + std::to_string(player->id);
  EXPECT_EQ(log->lines, (std::vector<std::string>{keep, keep}));
  const auto& kept = static_cast<recording_stage_t&>(*system.parts.stage).kept;
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], player->pc->held);
  EXPECT_EQ(kept[1], player->held);
}

TEST_F(PlayerUnit, TheShownCodeIsTheTableRecordsOfTheCurrentRecordId)
{
  // The player refers to this record instead of copying it, which is why the later change of
  // saved.id reaches the unit. The record therefore has to outlive the player.
  info::unitinf_t saved = *data::find_unitinf(race_fighter);
  const std::int32_t saved_code = 7;
  std::memcpy(saved.reserved04, &saved_code, sizeof saved_code);
  const auto player =
      std::make_shared<player_unit_t>(make_unit_init(nullptr, serial, seeds, saved, {4, 4}, 4, type_word_player));
  EXPECT_EQ(player->record_code(), 7);
  EXPECT_EQ(player->shown_record_code(), 0) << "the btUnit table's code for the id";

  saved.id = 9999;
  EXPECT_EQ(player->shown_record_code(), 7) << "an id the table lacks keeps the record's own code";
}

TEST_F(PlayerUnit, ThePassive16MaskIsKeptInTheStatus)
{
  const auto player = make_player();
  EXPECT_EQ(passive16_mask(*player), 0);
  EXPECT_EQ(data::status_section_get().kind16_target_mask, 0);
  // A mask put into the status is answered at once, with no cache to drop on the unit.
  data::status_section_for_change().kind16_target_mask = 5;
  EXPECT_EQ(passive16_mask(*player), 5);
}

TEST_F(PlayerUnit, MaximumHpTakesTheDungeonBonus)
{
  const auto player = make_player();
  EXPECT_EQ(player->max_hp(), 1.0) << "a record without HP";
  // The 1.0 above is a lower limit and not a base, so a bonus of 25 gives 25.0 and not 26.0.
  data::max_hp_bonus(data::dungeon_section_for_change()) = 25.0;
  EXPECT_EQ(player->max_hp(), 25.0);
  data::status_section_for_change().hp = 1e9;
  const vitals_t within = player_vitals_within(*player, player_vital_maxima(*player));
  EXPECT_EQ(within.hp, 25.0);
}

}  // namespace
}  // namespace tobiro::battle::unit
