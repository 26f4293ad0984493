/*
 * Runs short Lua snippets against the valet functions and compares the returned values, joined by
 * commas, as text. The functions are provided and installed once for the suite, while the store
 * and the Lua state are new for each test. Some tests also read the store from C++, to see that a
 * script call really changed it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game_data/store/game_data_blob.h"
#include "game_data/store/valet_growth.h"
#include "game_data/store/valet_hp.h"
#include "game_data/store/valet_roster.h"
#include "game_data/store/valet_script_functions.h"
#include "game_data/store/value_tables.h"
#include "script/lua_test_state.h"
#include "script_api/api_package.h"
#include "support/script_api_install.h"
#include "valet_world.h"

namespace {

using namespace tobiro::data;

class ValetScriptFunctions : public testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    ProvideValetScriptFunctions();
    install_script_api();
  }
  void SetUp() override
  {
    fixture::install_valet_world();
    reset_store();
    // A new Lua state has none of the camp functions, so they are bound each time; globals set by
    // an earlier snippet are gone with the old state.
    lua_ = std::make_unique<LuaTestState>();
    BindCampGlobals(lua_->L());
  }
  std::unique_ptr<LuaTestState> lua_;
};

TEST_F(ValetScriptFunctions, ValetAliveFollowsTheStoredHitPoints)
{
  EXPECT_EQ(lua_->Run("return _BTL_IsValetAlive(101)"), "true") << "no status entry: full hit points";
  EXPECT_EQ(lua_->Run("return _BTL_IsValetAlive(0)"), "false");
  // Half a point is stored but counts as dead, while a whole point counts as alive.
  set_valet_hp(101, 0.5);
  EXPECT_EQ(lua_->Run("return _BTL_IsValetAlive(101)"), "false");
  set_valet_hp(101, 1.0);
  EXPECT_EQ(lua_->Run("return _BTL_IsValetAlive(101)"), "true");
}

TEST_F(ValetScriptFunctions, Calls)
{
  const std::pair<const char*, const char*> rows[] = {
      {"return #BTL_GetValets()", "0"},
      {"return BTL_TrySetValetYourikiRank(0, 2)", "0,0,0,0"},
      {"return BTL_SetYoukon(5000), BTL_AddYoukon(-1000), BTL_AddYoukon(0)", "999,-999,0"},
      {"return BTL_SetValetYouriki(101, 120), BTL_AddValetYouriki(0, 5)", "120,0"},
      {"return _BTL_GetValetMaxLevel(0), BTL_CheckYouriki()", "99,false"},
      {"return #BTL_GetBuildUpCost(101, true)", "0"},
  };
  // The rows share one store, so their order matters. In the youkon row the calls build on each
  // other: 5000 is stored as 999, so taking away 1000 changes it by only -999, and adding 0
  // changes nothing.
  for (const auto& [code, expected] : rows) EXPECT_EQ(lua_->Run(code), expected) << code;
}

TEST_F(ValetScriptFunctions, LevelFunctionsNoteTheBestExperience)
{
  EXPECT_EQ(lua_->Run("return BTL_SetValetLevel(102, 5)"), "0") << "absent valet";
  add_valet(102, 1);
  // 1000 is exactly the start of level 5, so the next call, to level 3, is a step down and returns
  // -1.
  EXPECT_EQ(lua_->Run("return BTL_SetValetExp(102, 1000)"), "2");
  EXPECT_EQ(best_experience(102), 1000);
  EXPECT_EQ(lua_->Run("return BTL_SetValetLevel(102, 3), BTL_GetValetLevel == nil"), "-1,true");
  EXPECT_EQ(best_experience(102), 1000) << "a lower experience notes nothing";
  // The sum is held at the largest value, which leaves no experience to gain.
  EXPECT_EQ(lua_->Run("return BTL_AddValetExp(102, 2147483647), BTL_GetRemainExp(102)"), "2,0");
  EXPECT_EQ(lua_->Run("local t = BTL_GetValets() return #t, t[1]"), "1,102");
}

TEST_F(ValetScriptFunctions, ArgumentErrorsAreTheBindingTexts)
{
  const std::pair<const char*, const char*> rows[] = {
      {"_BTL_IsValetAlive('x')",
       "error in function '_BTL_IsValetAlive'.\n     argument #1 is 'string'; 'number' expected.\n"},
      {"BTL_SetValetYoukon(1, 2)",
       "error in function 'BTL_SetValetYoukon'.\n     argument #3 is '[no object]'; 'number' expected.\n"},
      {"BTL_NormalizeSpoofer(1)",
       "error in function 'BTL_NormalizeSpoofer'.\n     argument #1 is 'number'; '[no object]' expected.\n"},
  };
  for (const auto& [code, expected] : rows) {
    // Declared inside the loop so that text from the previous row cannot satisfy this one. A
    // missing argument is reported as '[no object]' received, a surplus one as '[no object]'
    // expected.
    std::string error;
    lua_->Run(code, &error);
    EXPECT_EQ(error, expected) << code;
  }
}

}  // namespace
