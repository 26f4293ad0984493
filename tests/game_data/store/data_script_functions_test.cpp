/*
 * Runs Lua snippets against the registered game data functions and compares the returned values,
 * joined by commas, with the expected text. The functions work on the shared game data store, so
 * the tests also set up or read its sections directly from C++. A fake running battle stands in
 * wherever a function asks or informs the battle. Each test starts with a reset store and a new
 * Lua state, but rows within a test usually build on each other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game_data/game_mode.h"
#include "game_data/record_queries.h"
#include "game_data/store/data_script_functions.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/value_tables.h"
#include "game_data/store/party_script_functions.h"
#include "game_data/store/shortcut_entries.h"
#include "game_data/store/status_script_functions.h"
#include "fake_running_battle.h"
#include "game_data/battle_world.h"
#include "script/lua_test_state.h"
#include "support/script_api_install.h"

namespace {

using namespace tobiro::data;

class DataScriptFunctions : public testing::Test {
 protected:
  // The script functions are provided before the script API is installed, once for the whole
  // suite; the Lua states are made later, one per test.
  static void SetUpTestSuite()
  {
    ProvideGameDataScriptFunctions();
    ProvidePartyScriptFunctions();
    ProvideStatusScriptFunctions();
    install_script_api();
  }
  // The world's tables are on disk before anything reads them: a table
  // first read while missing stays missing for the process.
  void SetUp() override
  {
    fixture::install_battle_world();
    reset_store();
    lua_ = std::make_unique<LuaTestState>();
  }
  std::unique_ptr<LuaTestState> lua_;
};

TEST_F(DataScriptFunctions, ArgumentErrorsAreTheBindingTexts)
{
  // The text names the function and the first argument that does not fit. A missing argument shows
  // as '[no object]' found, a surplus one as '[no object]' expected.
  const std::pair<const char*, const char*> rows[] = {
      {"DAT_SetSigned(1, 'x')",
       "error in function 'DAT_SetSigned'.\n     argument #2 is 'string'; 'number' expected.\n"},
      {"DAT_GetSigned()",
       "error in function 'DAT_GetSigned'.\n     argument #1 is '[no object]'; 'number' expected.\n"},
      {"DAT_GetReal(1, 2)",
       "error in function 'DAT_GetReal'.\n     argument #2 is 'number'; '[no object]' expected.\n"},
      {"DAT_SetString(1, {})", "error in function 'DAT_SetString'.\n     argument #2 is 'table'; 'string' expected.\n"},
      {"DAT_SetUnsigned(true, 1)",
       "error in function 'DAT_SetUnsigned'.\n     argument #1 is 'boolean'; 'number' expected.\n"},
  };
  for (const auto& [code, expected] : rows) {
    std::string error;
    lua_->Run(code, &error);
    EXPECT_EQ(error, expected) << code;
  }
}

TEST_F(DataScriptFunctions, ValuesThroughScripts)
{
  // Signed and unsigned access share the same 32 bits, so -1 reads back as 4294967295. Fractions
  // are cut off, which turns 7.9 into 7, and values that were never set read as 0 or empty text.
  const std::pair<const char*, const char*> rows[] = {
      {"return DAT_GetSigned(300)", "0"},
      {"DAT_SetSigned(2, -1) return DAT_GetSigned(2), DAT_GetUnsigned(2)", "-1,4294967295"},
      {"DAT_SetSigned(2, 7.9) return DAT_GetSigned(2)", "7"},
      {"DAT_SetUnsigned(3, 4294967295) return DAT_GetSigned(3)", "-1"},
      {"DAT_SetReal(1, 0.5) return DAT_GetReal(1), DAT_GetReal(9)", "0.5,0"},
      {"DAT_SetString(1, 'abc') return DAT_GetString(1), DAT_GetString(0), DAT_GetString(50)", "abc,,"},
      {"DAT_SetString(1, 'abc') DAT_SetString(1, nil) return DAT_GetString(1)", ""},
  };
  for (const auto& [code, expected] : rows) {
    reset_store();
    EXPECT_EQ(lua_->Run(code), expected) << code;
  }
  reset_store();
  // Setting nil removes the entry and does not store an empty text, so the section ends up empty.
  lua_->Run("DAT_SetString(2, 'x') DAT_SetString(2, nil)");
  EXPECT_TRUE(string_section_get().empty());
}

TEST_F(DataScriptFunctions, PlayersJoinAndLeaveByNonZeroId)
{
  // The store is not reset between rows, so player 7 from the second row is still there for the
  // third. Entering twice and leaving when already gone both return true; only id 0 is refused.
  const struct {
    const char* code;
    const char* expected;
  } rows[] = {
      {"return BTL_EnterPlayer(0), BTL_LeavePlayer(0)", "false,false"},
      {"return BTL_EnterPlayer(7), BTL_EnterPlayer(7), BTL_IsExistPlayer(7)", "true,true,true"},
      {"return BTL_LeavePlayer(7), BTL_IsExistPlayer(7), BTL_LeavePlayer(7)", "true,false,true"},
      {"return BTL_ApplyImported(), BTL_IsDemoMode(), _BTL_SetBogy(1), BTL_TestLatestValetLevel(1)",
       "false,false,false,false"},
      {"return BTL_GetPlayerLevel(), BTL_GetPlayerBestLevel(), BTL_GetPlayerExp(), DAT_ToName(12345)", "1,1,0,"},
  };
  for (const auto& row : rows) EXPECT_EQ(lua_->Run(row.code), row.expected) << row.code;
}

TEST_F(DataScriptFunctions, PlayerLevelAndExperienceStayInRange)
{
  // The world's cap is 60; levels 2 and 3 start at 100 and 300 experience.
  const struct {
    const char* code;
    const char* expected;
  } rows[] = {
      {"return BTL_SetPlayerExp(350), BTL_GetPlayerLevel(), BTL_GetPlayerExp()", "2,3,350"},
      {"return BTL_SetPlayerExp(-5), BTL_GetPlayerLevel(), BTL_GetPlayerExp(), BTL_GetPlayerBestLevel()", "-1,1,0,3"},
      {"return BTL_SetPlayerLevel(0), BTL_GetPlayerLevel()", "0,1"},
      {"return BTL_SetPlayerLevel(99), BTL_GetPlayerLevel()", "2,60"},
  };
  for (const auto& row : rows) EXPECT_EQ(lua_->Run(row.code), row.expected) << row.code;
}

TEST_F(DataScriptFunctions, MazeRankIsTheDungeonModeLevel)
{
  // Kind 0 is no maze and has rank 0. For the other kinds the rank stays within 1 to 3 here: level
  // 0 gives 1 and level 5 gives 3.
  const struct {
    std::int32_t kind, level;
    const char* expected;
  } rows[] = {{0, 0, "false,0"}, {1, 1, "true,1"}, {3, 5, "true,3"}, {2, 0, "true,1"}};
  for (const auto& row : rows) {
    set_game_mode(row.kind, row.level, 0, 0);
    EXPECT_EQ(lua_->Run("return DAT_IsMazeLike(), DAT_GetMazeRank()"), row.expected) << row.kind << " " << row.level;
  }
  // The mode lives outside the store, so it is put back here for the tests that follow.
  reset_game_mode();
  EXPECT_EQ(lua_->Run("return DAT_IsMazeLike(), DAT_GetMazeRank()"), "false,0");
}

TEST_F(DataScriptFunctions, ControlMovesAlongThePartyInIdOrder)
{
  player_section_get() = {3, 5, 9};
  // Integer value 0 holds the id of the active player.
  set_integer_value(0, 9);
  {
    fixture::fake_running_battle_t battle;
    // Next wraps from 9 to 3. The fake battle only notes the request and the active id stays 9,
    // which is why Prev then gives 5 and not 9.
    EXPECT_EQ(lua_->Run("return BTL_NextActivePlayer(), BTL_PrevActivePlayer()"), "3,5");
    EXPECT_EQ(battle.tried, (std::vector<std::int32_t>{3, 5}));
    battle.accept_player = false;
    EXPECT_EQ(lua_->Run("return BTL_NextActivePlayer(), _BTL_SetActivePlayer(5)"), "0,false");
    player_section_get() = {9};
    battle.tried.clear();
    EXPECT_EQ(lua_->Run("return BTL_NextActivePlayer(), BTL_PrevActivePlayer()"), "0,0");
    EXPECT_TRUE(battle.tried.empty()) << "a lone player is not tried";
  }
  player_section_get() = {3, 5, 9};
  // Without a battle the functions change the active id themselves. Id 4 is not in the party, so
  // Next takes the first member, not the next larger id 5.
  set_integer_value(0, 4);
  EXPECT_EQ(lua_->Run("return BTL_NextActivePlayer(), BTL_GetActivePlayer()"), "3,3") << "outside the party: the first";
  // The previous script moved the active id to 3, so it has to be set outside the party again.
  set_integer_value(0, 4);
  EXPECT_EQ(lua_->Run("return BTL_PrevActivePlayer()"), "9") << "outside the party: the last";
  EXPECT_EQ(lua_->Run("return _BTL_SetActivePlayer(0), _BTL_SetActivePlayer(5), BTL_GetActivePlayer()"),
            "false,true,5");
}

TEST_F(DataScriptFunctions, ShortcutsGoToTheirOwnersRows)
{
  // This is 0x02000001, an id the world's unit table knows; 0x02000099 is refused below.
  const std::int32_t weapon = 33554433;
  // The first argument picks the owner: 0 writes both rows, 10 the first, 20 the second, and 5 is
  // refused. Columns run from 0 to 9. Each row keeps what earlier ones stored, so after the call
  // for owner 10 the second row still has {7, 0}.
  const struct {
    const char* code;
    const char* result;
    shortcut_key_t first, second;  // column 2 of each row afterwards
  } rows[] = {
      {"_BTL_SetShortcut(5, 2, 7, 0)", "false", {}, {}},
      {"_BTL_SetShortcut(0, 10, 7, 0)", "false", {}, {}},
      {"_BTL_SetShortcut(0, -1, 7, 0)", "false", {}, {}},
      {"_BTL_SetShortcut(0, 2, 0x11000000, 0)", "false", {}, {}},
      {"_BTL_SetShortcut(0, 2, 0x02000099, 0)", "false", {}, {}},
      {"_BTL_SetShortcut(0, 2, 7, 99)", "true", {7, 0}, {7, 0}},
      {"_BTL_SetShortcut(10, 2, 0x10000005, 8)", "true", {0x10000005, 8}, {7, 0}},
      {"_BTL_SetShortcut(20, 2, 0x14000001, -9)", "true", {0x10000005, 8}, {0x14000001, -9}},
      {"_BTL_SetShortcut(0, 2, 33554433, 5)", "true", {weapon, 0}, {weapon, 0}},
      {"_BTL_SetShortcut(0, 2, 0, 5)", "true", {}, {}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(lua_->Run(std::string("return ") + row.code), row.result) << row.code;
    // The second number survives only for some ids: 0x10000005 keeps its 8, while 7 and the weapon
    // are stored with 0. Id 0 empties the column.
    EXPECT_EQ(unpack_shortcut(shortcut_section_get()[0][2]), row.first) << row.code;
    EXPECT_EQ(unpack_shortcut(shortcut_section_get()[1][2]), row.second) << row.code;
  }
  EXPECT_EQ(shortcut_section_get()[0][3], 0) << "other columns stay";
}

TEST_F(DataScriptFunctions, BossAndBattleNotices)
{
  EXPECT_EQ(lua_->Run("return BTL_IsBossAlive()"), "false");
  fixture::fake_running_battle_t battle;
  battle.boss = true;
  EXPECT_EQ(lua_->Run("return BTL_IsBossAlive()"), "true") << "no result yet: the battle answers";
  // The fake battle still says the boss is alive, so the false below can only come from the
  // recorded result.
  result_section_get() = {2, 0, 0, false};
  EXPECT_EQ(lua_->Run("return BTL_IsBossAlive()"), "false") << "the recorded result answers";

  lua_->Run("BTL_OnChangeMP(5)");
  EXPECT_EQ(game_data_store().status, nullptr) << "no status to change";
  status_section_for_change().mp = 10;
  // Value 14 is the upper limit for MP: 10 + 5 is cut to 12. A change of -3 then leaves 12 as it
  // is.
  set_integer_value(14, 12);
  const struct {
    std::int32_t change, mp;
  } changes[] = {{5, 12}, {0, 12}, {-3, 12}};
  for (const auto& c : changes) {
    lua_->Run("BTL_OnChangeMP(" + std::to_string(c.change) + ")");
    EXPECT_EQ(status_section_get().mp, c.mp) << c.change;
  }
  // The four calls include the one made while there was no status, so the refresh does not depend
  // on MP being stored.
  EXPECT_EQ(battle.mp_refreshes, 4) << "every call refreshes a running battle";

  battle.floor_word = 0x1234;
  lua_->Run("BTL_OnInitializedFloor()");
  // The floor word comes from the running battle and is copied into the dungeon section.
  EXPECT_EQ(dungeon_section_get().floor_flags, 0x1234u);
  EXPECT_EQ(battle.floor_steps, 1);
}

TEST_F(DataScriptFunctions, FloorNoticeWithoutABattleDoesNothing)
{
  lua_->Run("BTL_OnInitializedFloor() BTL_OnChangeMP(3)");
  // The section pointers stay null, which shows that the notices did not create empty sections on
  // the way.
  EXPECT_EQ(game_data_store().dungeon, nullptr);
  EXPECT_EQ(game_data_store().status, nullptr);
}

TEST_F(DataScriptFunctions, ResetItemAppraisesUncursesAndFreesLeftPieces)
{
  const std::int32_t weapon = 33554433, protection = 33554434;
  player_section_get() = {7};
  auto piece = [](std::int32_t id, std::int32_t owner) {
    item_t item(find_unitinf(id), 1);
    item.flags |= item_flag_cursed;
    item.owner_or_count = owner;
    return item;
  };
  // The three pieces belong to party member 7, to 8, who is not in the party, and to nobody.
  item_section_for_change(game_data_store().items).items = {piece(weapon, 7), piece(weapon, 8), piece(protection, 0)};
  // An appraisal entry is put in beforehand so that the last check can see the reset empty it.
  dungeon_section_for_change().appraisal.for_change()[weapon] = {3, 0};
  EXPECT_EQ(lua_->Run("return BTL_ResetItem()"), "true");
  // Member 7 keeps the piece, while the one left with 8 is freed to owner 0.
  const std::int32_t owners[] = {7, 0, 0};
  const auto& items = item_section_get(game_data_store().items).items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The mask covers all three flags at once, so identified must be set and the other two clear.
    EXPECT_EQ(items[i].flags & (item_flag_cursed | item_flag_unidentified | item_flag_identified), item_flag_identified)
        << i;
    EXPECT_EQ(items[i].owner_or_count, owners[i]) << i;
  }
  EXPECT_TRUE(dungeon_section_get().appraisal.get().empty());
}

}  // namespace
