// The scripts' system commands: the version number, the design size, the
// settings store under "main", the cancel label, and the variables' set-up
// with the scripts' "initialized".
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/registry.h"
#include "foundation/resource_paths.h"
#include "script/lua_test_state.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_variables.h"
#include "script/system_flags.h"
#include "support/script_api_install.h"
#include "script_api/system_functions.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "support/temp_folder.h"

namespace {

// Every test gets a user folder of its own and an empty variable store. Most commands run in the
// bare Lua state lua_; the set-up of the variables needs the hosted engine instead.
class SystemFunctionsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { install_script_api(); }
  void SetUp() override
  {
    // Set before the path tables are built, so that they are made with the temporary folder in
    // place.
    setenv("GAME_USER_ROOT", user_root_.path().c_str(), 1);
    init_path_tables(u"maker\\product");
    ScriptVariables().clear();
  }
  void TearDown() override
  {
    // The engine goes before the processes. The loop also releases the scenario process that one
    // of the tests creates and doesn't delete.
    DestroyScriptEngine();
    while (CProcess* top = CProcess::Top()) top->Release();
    ScriptVariables().clear();
  }
  std::string Run(const std::string& code) { return lua_.Run(code); }

  temp_folder user_root_;
  LuaTestState lua_;
};

// The first number counts 256 and the other two share the remainder up to 255: 1, 2, 3 gives 256 +
// 2 * 10 + 3 = 279. For 2, 30, 1 the remainder would be 301, so it stays at 255 and the result is
// 512 + 255 = 767. A first number of 300 is capped at 255.
TEST_F(SystemFunctionsTest, TheVersionIsOneNumberOfCappedParts)
{
  EXPECT_EQ(VersionNumber(1, 2, 3), 279);
  EXPECT_EQ(VersionNumber(2, 30, 1), 767);
  EXPECT_EQ(VersionNumber(300, 0, 0), 255 * 256);
}

TEST_F(SystemFunctionsTest, TheDesignSizeStaysWhateverTheWindow)
{
  main_window::screen_width = 1920;
  EXPECT_EQ(Run("return _ClientWidthBase(), _ClientHeightBase(), _ClientWidth()"), "1280,720,1920");
  // The width is a global that the fixture doesn't restore, so the test puts it back for those
  // after it.
  main_window::screen_width = 1280;
}

TEST_F(SystemFunctionsTest, TheStrictWaitFlagIsClearedDirectly)
{
  // Starts from a value other than 0, as the check would otherwise pass even if the command did
  // nothing.
  StoreSystemFlagValue(StrictWaitSkipped, -1);
  Run("_ResetSystemFlag(22)");
  EXPECT_EQ(SystemFlagValue(StrictWaitSkipped), 0);
}

// A value that doesn't exist reads as 0. Numbers are stored as unsigned 32 bits: -5 is kept as
// 4294967291 and must be turned back into a signed number when read.
TEST_F(SystemFunctionsTest, RegistryValuesAreTheMainSettings)
{
  EXPECT_EQ(Run("return _getregistry('NoSuchValue')"), "0");
  Run("_setregistry('ScriptValue', -5)");
  DWORD value = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"ScriptValue", &value, sizeof value, &size));
  EXPECT_EQ(static_cast<int32_t>(value), -5);
  EXPECT_EQ(Run("return _getregistry('ScriptValue')"), "-5");
}

TEST_F(SystemFunctionsTest, AnEmptyCancelLabelClearsTheLabelAndTheInput)
{
  EXPECT_EQ(Run("_SetCancelLabel('away') return _GetCancelLabel()"), "nil");  // no scenario process
  // Creating the process is enough for the commands to find it. Before that, a label had nowhere
  // to be kept and read back as nil.
  auto* process = new CScriptProcess();
  EXPECT_EQ(Run("_SetCancelLabel('away') return _GetCancelLabel(), _IsCancelInput()"), "away,false");
  process->cancelInput = 1;
  EXPECT_EQ(Run("return _IsCancelInput()"), "true");
  // The empty label also takes back the input set by hand above, so an old cancel can't act on the
  // next label.
  EXPECT_EQ(Run("_SetCancelLabel('') return _GetCancelLabel(), _IsCancelInput()"), "nil,false");
}

TEST_F(SystemFunctionsTest, InitVarEmptiesTheVariablesAndResetsTheGameDataOnlyForAll)
{
  struct counting_reset : game_data_reset_t {
    void reset() override { ++resets; }
    int resets = 0;
  } counter;
  const scoped_install<game_data_reset_t> counting(game_data_reset(), counter);
  const int& resets = counter.resets;
  EnsureHostedScriptEngine();
  lua_State* L = CurrentScriptEngine()->lua.state;
  // Returns the top of the stack as text, which after a failed call is the error message; the last
  // check relies on that. The stack is emptied so that no call sees the values of the one before.
  auto run = [L](const char* code) {
    luaL_dostring(L, code);
    const char* text = lua_tostring(L, -1);
    std::string out = text ? text : "";
    lua_settop(L, 0);
    return out;
  };
  run("function initialized(all) told = (told or '') .. tostring(all) .. ' ' end");
  // Taken after the engine is set up, so that only resets made by the calls below are counted.
  const int before = resets;
  SetScriptVariable("kept", 1);
  run("_InitVar(nil)");
  EXPECT_TRUE(ScriptVariables().empty());
  EXPECT_EQ(resets, before);
  run("_InitVar(true)");
  EXPECT_EQ(resets, before + 1);
  // Scripts are told each time, and nil reaches them as false. The variables are emptied in that
  // case too; only the game data is left alone.
  EXPECT_EQ(run("return told"), "false true ");
  EXPECT_NE(run("_InitVar()").find("argument #1 is '[no object]'; 'boolean' expected"), std::string::npos);
}

}  // namespace
