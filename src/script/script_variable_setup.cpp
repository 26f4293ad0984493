/*
 * Resets the script variables and then informs the scripts, collecting Lua garbage before and
 * after that call.
 */
#include "script/script_variable_setup.h"

#include <lua.hpp>

#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_value.h"
#include "script/script_variables.h"

namespace {

void CollectGarbage()
{
  if (ScriptEngine* engine = CurrentScriptEngine(); engine && engine->lua.state)
    lua_gc(engine->lua.state, LUA_GCCOLLECT, 0);
}

}  // namespace

void InitScriptVariables(bool all, bool keep_game_data)
{
  EnsureHostedScriptEngine();
  ScriptVariables().clear();
  memory_variables()->reload();
  CollectGarbage();
  // With both flags true the game data stays, yet the scripts still receive true, since the
  // argument carries all alone.
  if (all && !keep_game_data) ResetGameData();
  if (ScriptEngine* engine = CurrentScriptEngine()) {
    ScriptValues arguments;
    AppendScriptBoolean(arguments, all);
    CallLuaGlobal(engine->lua, "initialized", nullptr, 0, &arguments);
  }
  CollectGarbage();
}
