/*
 * Starts a script engine at a save point and puts the save module on clocks that move only when a
 * test says so. SetUp builds on the plain save fixture, installs the services, writes two small
 * scripts and enters "savepoint" at "top". TearDown undoes this in reverse, ending with the base
 * fixture.
 */
#include "save_game_fixture.h"

#include <lua.hpp>

#include "script/lua_caller.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/script_files.h"
#include "script/script_paths.h"
#include "support/script_api_install.h"
#include "shell/process.h"
#include "script/script_variables.h"
#include "system_menus/save/memory_variables.h"
#include "system_menus/save/save_files.h"
#include "system_menus/save/save_game.h"

double save_game_test::precise_ = 0.0;
uint64_t save_game_test::system_ = 0;

void save_game_test::SetUp()
{
  save_test::SetUp();
  precise_ = 100.0;
  system_ = 133000000000000000ull;
  // The lambdas capture nothing and read static members, so a later Advance shows at the next
  // clock read.
  SaveClock().precise = [] { return precise_; };
  SaveClock().system = [] { return FILETIME{static_cast<DWORD>(system_), static_cast<DWORD>(system_ >> 32)}; };
  InstallSaveFiles();
  memory_variables().install(SaveImageMemoryVariables());
  install_script_api();
  WriteScriptFile("_global", "function reload() end\nfunction init() end\n");
  WriteScriptFile("savepoint",
                  "function _savepoint_jump_(label) entered = (entered or '') .. label .. ' ' end\n"
                  "function _savepoint_loop_(label) end\n"
                  "function _savepoint_exist_(label) return true end\n"
                  "function load_init() load_inits = (load_inits or 0) + 1 end\n");
  // Both scripts are on disk before the old engine goes, so the entry below starts afresh with
  // them.
  DestroyScriptEngine();
  const std::u16string path = ScriptResourcePath(u"savepoint");
  ASSERT_TRUE(ExecScriptEntry(&path, "top"));
}

void save_game_test::TearDown()
{
  while (CProcess* p = CProcess::Find("Script")) p->Release();
  DestroyScriptEngine();
  SaveClock() = SaveClocks{};
  save_test::TearDown();
}

bool save_game_test::Lua(const std::string& text)
{
  lua_State* L = CurrentScriptEngine()->lua.state;
  const bool ok = luaL_dostring(L, text.c_str()) == 0;
  if (!ok) {
    last_error_ = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
  }
  return ok;
}

std::string save_game_test::Global(const char* name)
{
  lua_State* L = CurrentScriptEngine()->lua.state;
  lua_getglobal(L, name);
  // Copied before the pop, because Lua guarantees the pointer only while the value is on the
  // stack.
  std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
  lua_pop(L, 1);
  return text;
}

void save_game_test::Advance(double seconds)
{
  precise_ += seconds;
  // FILETIME counts 100 ns units, so 0.5 seconds adds 5,000,000.
  system_ += static_cast<uint64_t>(seconds * 1e7);
}
