/*
 * Runs coroutines through resume_watched in place of Lua's own resume. Resume, ResumeWithCallStack
 * and WrappedBody share AuxResume, which checks the coroutine's state, moves the arguments over
 * and brings back the results or the error value. They differ when the coroutine fails: the first
 * returns false and the error value, the second returns false and the text from FormatLuaError,
 * and the third raises the error in the caller.
 */
#include "script/lua_coroutines.h"

#include <string>

#include <lua.hpp>

#include "script/lua_report.h"
#include "script/script_interrupt.h"

namespace {

// Resumes `co` with the top `narg` values of L: the count of results moved
// to L; or, with the error text on L's top, -1 when the coroutine failed and
// -2 when it could not be resumed.
int AuxResume(lua_State* L, lua_State* co, int narg)
{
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
        // Status 0 covers three cases. Active frames mean it has resumed another coroutine;
        // without frames, a body waiting on the stack means not yet started, and an empty stack
        // means finished.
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
    lua_pushfstring(L, "cannot resume %s coroutine", kStatus[status]);
    return -2;
  }
  lua_xmove(L, co, narg);
  // Carries over the depth of C calls, so nested resumes still count toward Lua's limit.
  lua_setlevel(L, co);
  const int result = resume_watched(L, co, narg);
  if (result == 0 || result == LUA_YIELD) {
    const int nres = lua_gettop(co);
    // The extra slot is for the boolean that the two resume functions add.
    if (!lua_checkstack(L, nres + 1)) luaL_error(L, "too many results to resume");
    lua_xmove(co, L, nres);
    return nres;
  }
  lua_xmove(co, L, 1);
  return -1;
}

int Resume(lua_State* L)
{
  lua_State* co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  const int r = AuxResume(L, co, lua_gettop(L) - 1);
  if (r < 0) {
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
  }
  lua_pushboolean(L, 1);
  lua_insert(L, -(r + 1));
  return r + 1;
}

int ResumeWithCallStack(lua_State* L)
{
  lua_State* co = lua_tothread(L, 1);
  luaL_argcheck(L, co, 1, "coroutine expected");
  const int r = AuxResume(L, co, lua_gettop(L) - 1);
  if (r >= 0) {
    lua_pushboolean(L, 1);
    lua_insert(L, -(r + 1));
    return r + 1;
  }
  // A coroutine that could not be resumed has no call stack to show.
  if (r == -2) {
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
  }
  const std::string text = FormatLuaError(L, co);
  lua_pop(L, 1);
  lua_pushboolean(L, 0);
  lua_pushlstring(L, text.data(), text.size());
  return 2;
}

int WrappedBody(lua_State* L)
{
  lua_State* co = lua_tothread(L, lua_upvalueindex(1));
  const int r = AuxResume(L, co, lua_gettop(L));
  if (r < 0) {
    // Text gets the caller's position in front, while an error value such as a table passes
    // unchanged.
    if (lua_isstring(L, -1)) {
      luaL_where(L, 1);
      lua_insert(L, -2);
      lua_concat(L, 2);
    }
    return lua_error(L);
  }
  return r;
}

int Wrap(lua_State* L)
{
  lua_State* co = lua_newthread(L);
  // Without arguments, index 1 is the new thread itself, which fails this check.
  luaL_argcheck(L, lua_isfunction(L, 1) && !lua_iscfunction(L, 1), 1, "Lua function expected");
  lua_pushvalue(L, 1);
  // The body waiting on the new stack is what makes AuxResume see the coroutine as suspended.
  lua_xmove(L, co, 1);
  lua_pushcclosure(L, WrappedBody, 1);
  return 1;
}

}  // namespace

void OpenWatchedCoroutines(lua_State* L)
{
  lua_register(L, "coroutine_resume", ResumeWithCallStack);
  lua_getglobal(L, "coroutine");
  if (lua_istable(L, -1)) {
    lua_pushcfunction(L, Resume);
    lua_setfield(L, -2, "resume");
    lua_pushcfunction(L, Wrap);
    lua_setfield(L, -2, "wrap");
  }
  lua_pop(L, 1);
}
