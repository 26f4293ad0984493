/*
 * Calls global Lua functions through a call guard and reads their first result as an integer.
 * call_script_integer tells "no answer" apart from 0 by returning an empty optional, whereas
 * defeat_hook folds every failure into 0.
 */
#include "battle/system/script_calls.h"

#include <lua.hpp>

#include "runtime/lua_call.h"
#include "runtime/scenario_services.h"

namespace tobiro::battle {

std::optional<std::int32_t> call_script_integer(const char* function, std::int32_t argument)
{
  lua_State* L = core::scenario_engine()->lua_state();
  if (!L) return std::nullopt;
  lua::call_t guard(L);
  lua_getglobal(L, function);
  lua_pushnumber(L, argument);
  const lua::call_result_t result = guard.call();
  // Results sit above the call's base, the first at base + 1; the count is checked before that
  // slot is read.
  if (!result.ok || result.count < 1 || !lua_isnumber(L, result.base + 1)) return std::nullopt;
  return std::int32_t(lua_tointeger(L, result.base + 1));
}

std::optional<std::int32_t> opened_kotodama(std::int32_t kotodama)
{
  return call_script_integer("BTL_GetOpenedKotodama", kotodama);
}

std::int32_t defeat_hook(std::int32_t record_id, std::int32_t kind)
{
  lua_State* L = core::scenario_engine()->lua_state();
  if (!L) return 0;
  lua::call_t guard(L);
  lua_getglobal(L, "BTL_GetDefeatReward");
  // Checked before the arguments are pushed, so a script that does not define the query gives 0
  // without a call being attempted.
  if (!lua_isfunction(L, -1)) return 0;
  lua_pushnumber(L, record_id);
  lua_pushnumber(L, kind);
  const lua::call_result_t result = guard.call();
  if (!result.ok || result.count < 1 || !lua_isnumber(L, result.base + 1)) return 0;
  return std::int32_t(lua_tointeger(L, result.base + 1));
}

}  // namespace tobiro::battle
