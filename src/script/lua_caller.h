#pragma once
// Protected calls into the engine's Lua state, with the thread's script
// error count and the log line of a failed call.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "script/script_value.h"

struct lua_State;

// The Lua state and its message handler (a registry reference); every call
// into Lua goes through this pair.
struct LuaCaller {
  lua_State* state = nullptr;
  int handler = -2;  // LUA_NOREF
};

// The thread's count of script errors; reset at the start of each call into
// Lua, raised by every reported error.
int32_t& ScriptErrorCount();

// Creates a state with the standard libraries, print, bit32, flag32,
// coroutine_resume and the binding package (script/script_package.h); null
// when it cannot be made.
LuaCaller NewLuaCaller();
void CloseLuaCaller(LuaCaller& caller);

bool CallLuaGlobal(const LuaCaller& caller, const char* name, ScriptValues* results, int count,
                   const ScriptValues* arguments);

bool RunScriptChunk(const LuaCaller& caller, const char* bytes, size_t size, std::u16string_view path);

// The log line "%S : %s : %s" of a failed call.
void LogScriptFailure(std::string_view context, std::string_view report);
