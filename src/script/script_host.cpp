/*
 * Ties the script engine to the process stack: a pushed script frame creates a process that
 * forwards updates, drawing and window messages to the scenario functions, and a popped frame
 * releases one.
 */
#include "script/script_host.h"

#include <lua.hpp>
#include <vector>

#include "runtime/lua_call.h"
#include "script/scenario_process.h"
#include "script/script_engine.h"
#include "script/script_package.h"
#include "script/utility_globals.h"

CScriptProcess::CScriptProcess() : CProcess("Script") {}

int32_t CScriptProcess::Update(double step)
{
  UpdateScenario(step);
  return 1;
}

void CScriptProcess::Draw() { DrawScenario(); }

int32_t CScriptProcess::OnMessage(void*, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
  return OnScenarioMessage(message, wparam, lparam);
}

int32_t OnScriptHostEvent(ScriptEngine*, int32_t event, int32_t, uint32_t)
{
  switch (event) {
    case ScriptEventMayResume:
      return CProcess::IsTop("Script") ? 1 : 0;
    case ScriptEventPushed:
      // No pointer is kept; the popped event finds the process again through CProcess::Stack().
      new CScriptProcess();
      return 1;
    case ScriptEventPopped: {
      // The system menu's process may stand above the scene while the
      // script runs on under it; the popped frame's process is below it.
      const std::vector<CProcess*>& stack = CProcess::Stack();
      for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        // With Script below SystemMenu on top, the menu is passed over and Script is released; the
        // break limits this to one process per popped frame.
        if ((*it)->Name() == "SystemMenu") continue;
        (*it)->Release();
        break;
      }
      return 1;
    }
    default:
      return 1;
  }
}

void EnsureHostedScriptEngine() { EnsureScriptEngine(OnScriptHostEvent, tobiro::bind_to_global_for_lua); }

namespace tobiro {

bool bind_to_global_for_lua()
{
  ScriptEngine* engine = CurrentScriptEngine();
  if (engine == nullptr) return false;
  lua_State* L = engine->lua.state;
  // An engine without a Lua state still counts as success; a missing engine alone gives false.
  if (L == nullptr) return true;
  RegisterUtilityGlobals(L);
  tobiro::lua::bind_once(L, "_tobiro::bind_to_global_for_lua",
                         [](lua_State* state) { script_package()->bind_camp_globals(state); });
  return true;
}

}  // namespace tobiro
