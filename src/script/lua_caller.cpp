/*
 * Builds the Lua state and runs global functions and whole chunks in it under lua_pcall. BeginCall
 * zeroes the thread's error count and pushes the message handler, the work follows, and the stack
 * is then reset to the height noted at the start. Failures are logged and counted rather than
 * thrown. A call succeeds only if that count is still 0 at the end, so an error counted along the
 * way fails it even when lua_pcall returns normally.
 */
#include "script/lua_caller.h"

#include <cstdio>
#include <string>

#include <lua.hpp>

#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "script/lua_bitlib.h"
#include "script/lua_checked_loads.h"
#include "script/lua_chunk_check.h"
#include "script/lua_coroutines.h"
#include "script/lua_report.h"
#include "script/script_interrupt.h"
#include "script/script_package.h"

namespace {

constexpr size_t kPrintBufferCharacters = 262144;

// Writes the values to the log on one line, separated by tabs.
int Print(lua_State* L)
{
  int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  // tostring stays on top of the stack between turns, so each turn copies it, calls the copy and
  // pops the result.
  for (int i = 1; i <= n; ++i) {
    if (i > 1) WriteLogLine(u"\t", false);
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    size_t length = 0;
    const char* s = lua_tolstring(L, -1, &length);
    if (s && length > 0) {
      std::u16string wide = utf8_to_u16(std::string_view(s, length));
      // Longer text is left out of the line, though its tab is still written.
      if (wide.size() < kPrintBufferCharacters) WriteLogLine(wide.c_str(), false);
    }
    lua_pop(L, 1);
  }
  WriteLogLine(nullptr, true);
  return 0;
}

// Starts a protected call: resets the error count, remembers the top and
// pushes the message handler.
int BeginCall(const LuaCaller& caller)
{
  ScriptErrorCount() = 0;
  int top = lua_gettop(caller.state);
  lua_rawgeti(caller.state, LUA_REGISTRYINDEX, caller.handler);
  return top;
}

void Fail(lua_State* L, int top, std::string_view context, int status)
{
  char report[4096];
  // The error value is still on the stack here, and lua_settop below discards it, so the report
  // comes first.
  ReportScriptError(report, sizeof report, L, status);
  LogScriptFailure(context, report);
  ++ScriptErrorCount();
  lua_settop(L, top);
}

std::string CallingContext(const char* name)
{
  char context[300];
  std::snprintf(context, sizeof context, "calling function<%s>", name);
  return context;
}

}  // namespace

int32_t& ScriptErrorCount()
{
  thread_local int32_t count = 0;
  return count;
}

LuaCaller NewLuaCaller()
{
  LuaCaller caller;
  lua_State* L = luaL_newstate();
  if (L == nullptr) return caller;
  // The standard libraries go in first, because later steps replace some of their functions and
  // look up their package and coroutine tables.
  luaL_openlibs(L);
  lua_pushcfunction(L, LuaMessageHandler);
  caller.handler = luaL_ref(L, LUA_REGISTRYINDEX);
  caller.state = L;
  lua_register(L, "print", Print);
  OpenCheckedLoads(L);
  // An error outside a protected call is logged through Print before Lua ends the process.
  lua_atpanic(L, Print);
  OpenBitLibraries(L);
  OpenWatchedCoroutines(L);
  script_package()->open(L);
  lua_settop(L, 0);
  watch_script_state(L);
  return caller;
}

void CloseLuaCaller(LuaCaller& caller)
{
  if (caller.state) close_watched_state(caller.state);
  // Emptying the handle makes a second close do nothing.
  caller = LuaCaller{};
}

void LogScriptFailure(std::string_view context, std::string_view report)
{
  // The views need not end in a zero, which %s requires, so they are copied.
  std::string c(context), r(report);
  debug_log_utf8("%s : %s : %s", "script\\LuaScript", c.c_str(), r.c_str());
}

bool CallLuaGlobal(const LuaCaller& caller, const char* name, ScriptValues* results, int count,
                   const ScriptValues* arguments)
{
  lua_State* L = caller.state;
  if (L == nullptr) {
    ++ScriptErrorCount();
    return false;
  }
  int top = BeginCall(caller);
  lua_getglobal(L, name);
  if (!lua_isfunction(L, -1)) {
    LogScriptFailure(CallingContext(name), "the function not found.");
    ++ScriptErrorCount();
    lua_settop(L, top);
    return false;
  }
  int nargs = arguments ? PushScriptValues(*arguments, L) : 0;
  script_call_begin();
  // The handler lies at top + 1, below the function and its arguments. script_call_end comes
  // before the status test so that it also runs after a failure.
  int status = lua_pcall(L, nargs, count, top + 1);
  script_call_end();
  if (status != 0) {
    Fail(L, top, CallingContext(name), status);
    return false;
  }
  if (results) CollectScriptValues(*results, L, count);
  lua_settop(L, top);
  return ScriptErrorCount() == 0;
}

bool RunScriptChunk(const LuaCaller& caller, const char* bytes, size_t size, std::u16string_view path)
{
  lua_State* L = caller.state;
  if (L == nullptr) {
    ++ScriptErrorCount();
    return false;
  }
  std::string chunk_name = u16_to_code_page(path);
  int top = BeginCall(caller);
  // Source text gives null here and goes on to the loader.
  if (const char* fault = precompiled_chunk_fault(bytes, size)) {
    LogScriptFailure("loading buffer", std::string("precompiled chunk refused: ") + fault);
    ++ScriptErrorCount();
    lua_settop(L, top);
    return false;
  }
  int status = luaL_loadbuffer(L, bytes, size, path.empty() ? nullptr : chunk_name.c_str());
  if (status != 0) {
    Fail(L, top, "loading buffer", status);
    return false;
  }
  script_call_begin();
  status = lua_pcall(L, 0, 0, top + 1);
  script_call_end();
  if (status != 0) {
    Fail(L, top, "executing buffer", status);
    return false;
  }
  lua_settop(L, top);
  return ScriptErrorCount() == 0;
}
