/*
 * Answers three camp globals without looking at their arguments, so any number or type is
 * accepted.
 */
#include "script_api/fixed_answer_functions.h"

#include <lua.hpp>

namespace {

// Every argument is dropped; the answers are two zeros.
int TwoZeros(lua_State* L)
{
  lua_settop(L, 0);
  lua_pushinteger(L, 0);
  lua_pushinteger(L, 0);
  return 2;
}

int EmptyTable(lua_State* L)
{
  lua_settop(L, 0);
  // A new table on each call, so a script can change one answer without affecting the next.
  lua_newtable(L);
  return 1;
}

constexpr ScriptApiFunction kFunctions[] = {
    {"BTL_GetZakoLevel", TwoZeros},
    {"_BTL_GetDungeonReminiscences", TwoZeros},
    {"_BTL_GetReminiscenceNumbers", EmptyTable},
};

}  // namespace

std::span<const ScriptApiFunction> FixedAnswerFunctions() { return kFunctions; }
