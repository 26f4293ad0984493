#include "script/lua_caller.h"

#include <cstdio>
#include <string>

#include <lua.hpp>

#include "foundation/log.h"
#include "foundation/utf_text.h"
#include "script/lua_bitlib.h"
#include "script/lua_report.h"
#include "script/script_interrupt.h"

namespace {

ScriptPackageOpener g_packageOpener = nullptr;

constexpr size_t kPrintBufferCharacters = 262144;

// The standard resume, with the coroutine's call stack in the error text.
int CoroutineResume(lua_State* L)
{
  lua_State* co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  int narg = lua_gettop(L) - 1;
  static const char* const kStatus[] = {"running", "suspended", "normal", "dead"};
  int status;
  if (L == co) {
    status = 0;
  } else {
    switch (lua_status(co)) {
      case LUA_YIELD:
        status = 1;
        break;
      case 0: {
        lua_Debug ar;
        if (lua_getstack(co, 0, &ar) > 0)
          status = 2;
        else
          status = lua_gettop(co) == 0 ? 3 : 1;
        break;
      }
      default:
        status = 3;
        break;
    }
  }
  if (!lua_checkstack(co, narg)) luaL_error(L, "too many arguments to resume");
  if (status != 1) {
    lua_pushboolean(L, 0);
    lua_pushfstring(L, "cannot resume %s coroutine", kStatus[status]);
    return 2;
  }
  lua_xmove(L, co, narg);
  lua_setlevel(L, co);
  lua_State* outer = note_resumed_coroutine(co);
  int result = lua_resume(co, narg);
  note_resumed_coroutine(outer);
  if (result == 0 || result == LUA_YIELD) {
    int nres = lua_gettop(co);
    if (!lua_checkstack(L, nres + 1)) luaL_error(L, "too many results to resume");
    lua_pushboolean(L, 1);
    lua_xmove(co, L, nres);
    return nres + 1;
  }
  lua_xmove(co, L, 1);
  std::string text = FormatLuaError(L, co);
  lua_pop(L, 1);
  lua_pushboolean(L, 0);
  lua_pushlstring(L, text.data(), text.size());
  return 2;
}

// Writes the values to the log on one line, separated by tabs.
int Print(lua_State* L)
{
  int n = lua_gettop(L);
  lua_getglobal(L, "tostring");
  for (int i = 1; i <= n; ++i) {
    if (i > 1) WriteLogLine(u"\t", false);
    lua_pushvalue(L, -1);
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    size_t length = 0;
    const char* s = lua_tolstring(L, -1, &length);
    if (s && length > 0) {
      std::u16string wide = utf8_to_u16(std::string_view(s, length));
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

void SetScriptPackageOpener(ScriptPackageOpener opener) { g_packageOpener = opener; }

LuaCaller NewLuaCaller()
{
  LuaCaller caller;
  lua_State* L = luaL_newstate();
  if (L == nullptr) return caller;
  luaL_openlibs(L);
  lua_pushcfunction(L, LuaMessageHandler);
  caller.handler = luaL_ref(L, LUA_REGISTRYINDEX);
  caller.state = L;
  lua_register(L, "print", Print);
  lua_atpanic(L, Print);
  OpenBitLibraries(L);
  lua_register(L, "coroutine_resume", CoroutineResume);
  if (g_packageOpener) g_packageOpener(L);
  lua_settop(L, 0);
  watch_script_state(L);
  return caller;
}

void CloseLuaCaller(LuaCaller& caller)
{
  if (caller.state) {
    watch_script_state(nullptr);
    lua_close(caller.state);
  }
  caller = LuaCaller{};
}

void LogScriptFailure(std::string_view context, std::string_view report)
{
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
