// The battle's script rows answered by the system's state, the game data or
// a fixed answer, each with its answer without a battle.
#include <gtest/gtest.h>

#include <memory>

#include "battle/kit/scripted_battle_fixture.h"
#include "battle/system/battle_script_functions.h"
#include "game_data/floor/floor_script_functions.h"
#include "game_data/store/game_data_store.h"
#include "support/script_api_install.h"

namespace tobiro::battle {
namespace {

class ScriptRowsTest : public battle_kit::ScriptedBattleFixture {
 protected:
  static void SetUpTestSuite()
  {
    ProvideBattleScriptFunctions();
    ProvideFloorScriptFunctions();
    install_script_api();
  }
};

TEST_F(ScriptRowsTest, EachRowWithAndWithoutABattle)
{
  struct row {
    const char* code;
    const char* without;
    const char* with;
  };
  // Every row runs twice, first with no battle and then in one, and the rows share state, so their
  // order matters. Without a battle the player's position reads as the lowest 32-bit integer,
  // which cannot be mistaken for a cell, and the direction as -1. Rows with the same answer in
  // both columns do not depend on the battle; BTL_SetMutantRate(50), for one, still reads back 0.
  const row rows[] = {
      {"return _BTL_ZakoKotodamaCanceller(), _BTL_ZakoYoukonCanceller(), _BTL_ZakoYourikiCanceller()",
       "false,false,false", "true,true,true"},
      {"return _BTL_BossGrabCanceller(), BTL_ReserveZako(), BTL_ReserveMutant()", "false,false,false",
       "true,true,true"},
      {"return BTL_FinishAsSoonAsPossible(), BTL_IsFinishAsSoonAsPossible()", "false,false", "true,true"},
      {"return BTL_DisableSave(), _BTL_ReserveWinEvent(), BTL_IsStopTheWorld()", "false,false,false",
       "true,true,false"},
      {"return BTL_GetPlayerX(), BTL_GetPlayerZ(), BTL_GetPlayerDir()", "-2147483648,-2147483648,-1", "3,5,6"},
      {"return BTL_GetEnemyCount(), BTL_IsVisible(), BTL_IsActive()", "0,false,false", "1,false,false"},
      {"BTL_SetLatestResult(0) return BTL_GetLatestResult(), BTL_GetLatestValue()", "-1,0", "0,0"},
      {"BTL_SetLatestFlags(-1) return BTL_GetLatestFlags()", "4294967295", "0"},
      {"BTL_SetMutantRate(50) return BTL_GetMutantRate(), BTL_GetCurseRate(), BTL_GetMutantLevel()", "0,0,0", "0,0,0"},
      {"return BTL_GetDebugCameraAtX(), BTL_CanRescue(), BTL_IsSucceedRescue(), RequestGameServer('a', 'b')",
       "0,0,false,", "0,0,false,"},
      {"_BTL_StoreMusicNo(7) return BTL_HasRestore()", "false", "false"},
  };
  for (const row& r : rows) EXPECT_EQ(run(r.code), r.without) << r.code;
  // The music row has already run once here, and without a battle its 7 was not stored. The same
  // row in the battle stores it, as the last check shows.
  EXPECT_EQ(data::dungeon_section_get().music_number, 0);
  battle_kit::BattleFixture::open_battle();
  system_t& system = *running_system();
  // Scripts count cells from inside the border: the player on (5, 7) is reported at 3, 5, two less
  // on each axis.
  std::shared_ptr<unit_t> player = add_unit(system, unit_type_player, battle_kit::race_player, {5, 7}, {}, true);
  player->dir = 6;
  add_unit(system, unit_type_enemy, battle_kit::race_enemy, {9, 9});
  for (const row& r : rows) EXPECT_EQ(run(r.code), r.with) << r.code;
  // From here on the checks look at what the rows left behind in the system, since a row's answer
  // alone does not show that it took effect.
  EXPECT_EQ(system.rewards.drops(), (std::array<bool, 6>{}));
  EXPECT_TRUE(system.population.zako_reserved());
  EXPECT_EQ(system.population.mutant_reservation(), 1);
  EXPECT_EQ(system.lifecycle.win_event(), 2);
  EXPECT_TRUE(system.lifecycle.save_disabled());
  EXPECT_EQ(data::dungeon_section_get().music_number, 7);
}

TEST_F(ScriptRowsTest, EnemiesStayWhileTheStayValueIsLowOrOneOfThemLives)
{
  EXPECT_EQ(run("return BTL_IsStayEnemy()"), "false");
  system_t& system = open_battle();
  const auto enemy = add_unit(system, unit_type_enemy, battle_kit::race_enemy, {9, 9});
  // The valet has plenty of health in every row, so the rows that answer false show that only
  // enemies are counted.
  add_unit(system, unit_type_valet, battle_kit::race_valet, {4, 4})->hp_value = 50.0;
  struct row {
    std::uint32_t stay;
    double enemy_hp;
    const char* answer;
  };
  // Below a count of 2 the enemies stay whatever their health. From 2 on one of them has to live,
  // and 0.5 health is not enough where 1.0 is.
  const row rows[] = {
      {0, 0.5, "true"}, {1, 0.5, "true"}, {2, 0.5, "false"}, {2, 1.0, "true"}, {7, 0.0, "false"},
  };
  for (const row& r : rows) {
    system.turns.block().npc_turn_count = r.stay;
    enemy->hp_value = r.enemy_hp;
    EXPECT_EQ(run("return BTL_IsStayEnemy()"), r.answer) << r.stay << " " << r.enemy_hp;
  }
}

TEST_F(ScriptRowsTest, FloorNamesAndTheNextFloorComeFromTheGameData)
{
  // The answers are the same with and without a battle, as they rest on the game data alone.
  for (const bool in_battle : {false, true}) {
    if (in_battle) open_battle();
    // Set again in each pass, because _BTL_NextFloor moves this value on to the next floor.
    data::set_integer_value(7, battle_kit::floor_plain);
    data::set_integer_value(6, 0x00000001);
    EXPECT_EQ(run("return _BTL_GetFloorName(6), _BTL_GetFloorNameEx(1)"), "No. 100% $1 Hall,Cave B1F") << in_battle;
    EXPECT_EQ(run("return _BTL_NextFloor(false, false, false, false)"), "true") << in_battle;
    EXPECT_EQ(data::get_integer_value(7), battle_kit::floor_fixed) << in_battle;
  }
}

// The lines form one sequence on a single battle, from before it exists until after its release,
// so they cannot be reordered. BTL_SetVisible without an argument hides the battle.
TEST_F(ScriptRowsTest, TheBattleProcessFromScripts)
{
  EXPECT_EQ(run("return _BTL_Run()"), "false");
  EXPECT_EQ(run("return _BTL_Initialize(false)"), "true");
  EXPECT_EQ(run("_BTL_SetActive(false, true) return BTL_IsActive()"), "false");
  EXPECT_EQ(run("BTL_SetVisible(true) BTL_SetVisible() return BTL_IsVisible()"), "false");
  EXPECT_EQ(run("return _BTL_Run(), BTL_IsActive()"), "true,true");
  EXPECT_EQ(run("_BTL_Release() return BTL_IsActive(), _BTL_Run()"), "false,false");
  EXPECT_EQ(run("return BTL_RestoreData(), BTL_HasRestore()"), "false,false");
}

}  // namespace
}  // namespace tobiro::battle
