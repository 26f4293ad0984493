/*
 * Runs short Lua snippets against the script functions for stored values, party players and player
 * level, and compares the results, joined by commas, or the error text. The functions are
 * registered once for the suite, while each test gets a reset store and a new Lua state. Some
 * tables reset the store before every row; others let a row build on what the one before it left,
 * so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/data/store/data_script_functions.h"
#include "battle/data/store/game_data_blob.h"
#include "battle/data/store/game_data_store.h"
#include "battle/data/store/value_tables.h"
#include "battle/data/store/party_script_functions.h"
#include "battle_world.h"
#include "script/lua_test_state.h"
#include "script_api/api_package.h"

namespace {

using namespace tobiro::data;

class DataScriptFunctions : public testing::Test {
 protected:
  // The test framework calls this before the first SetUp, so the functions are registered by the
  // time a Lua state is made.
  static void SetUpTestSuite()
  {
    ProvideGameDataScriptFunctions();
    ProvidePartyScriptFunctions();
    InstallScriptApi();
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
  // A missing argument is reported as '[no object]' found, a surplus one as '[no object]'
  // expected, so DAT_GetReal(1, 2) fails on its second argument.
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
    // A new string for each row keeps an earlier row's message from standing in for an error that
    // was not raised.
    std::string error;
    lua_->Run(code, &error);
    EXPECT_EQ(error, expected) << code;
  }
}

TEST_F(DataScriptFunctions, ValuesThroughScripts)
{
  // Signed and unsigned access share the same 32 bits, so -1 reads back as 4294967295 and the
  // reverse. Fractions are cut off, 7.9 to 7, and slots that were not set read as 0 or empty text.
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
  lua_->Run("DAT_SetString(2, 'x') DAT_SetString(2, nil)");
  // Setting nil removes the entry instead of storing an empty text, which the getter alone could
  // not tell apart.
  EXPECT_TRUE(string_section_get().empty());
}

TEST_F(DataScriptFunctions, PlayersJoinAndLeaveByNonZeroId)
{
  // These rows share one store. Entering a player twice or removing an absent one still gives
  // true; it is id 0 that gives false.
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
    // The rows run on one store: 350 experience reaches level 3, and -5 then falls back to level 1
    // with 0 experience while the best level stays 3. Levels are held between 1 and 60. The
    // setter's result is not the number of levels gained, since going from 1 to 60 gives 2, as
    // going from 1 to 3 did.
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

}  // namespace
