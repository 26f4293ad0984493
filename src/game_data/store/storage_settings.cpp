/*
 * Keeps one shared copy of the storage rules and refreshes it from the script when read_again is
 * set. request_storage_settings_again only sets that flag; the script runs at the next
 * storage_settings call that has a Lua state.
 */
#include "game_data/store/storage_settings.h"

#include <lua.h>

#include "script/script_engine.h"

namespace tobiro::data {

namespace {

storage_settings_t& settings()
{
  static storage_settings_t held;
  return held;
}

}  // namespace

lua::call_result_t call_storage_settings(lua_State* L)
{
  if (L == nullptr) return lua::call_result_t(nullptr, 0, 0, false);
  lua::call_t guard(L);
  lua_getfield(L, LUA_GLOBALSINDEX, "DAT_GetStorageSettings");
  return guard.call();
}

const storage_settings_t& storage_settings(lua_State* L)
{
  storage_settings_t& s = settings();
  // Without a state the flag stays set, so the read remains due.
  if (!s.read_again || L == nullptr) return s;
  // Cleared before the call, so a failing script is not run again on every query.
  s.read_again = false;
  const lua::call_result_t r = call_storage_settings(L);
  // All three results must be numbers before any is stored, which prevents a mix of old and new
  // values.
  if (r.ok && r.count >= 3 && lua_isnumber(L, r.base + 1) && lua_isnumber(L, r.base + 2) &&
      lua_isnumber(L, r.base + 3)) {
    s.base_capacity = static_cast<std::int32_t>(lua_tointeger(L, r.base + 1));
    s.maximum_capacity = static_cast<std::int32_t>(lua_tointeger(L, r.base + 2));
    s.step = static_cast<std::int32_t>(lua_tointeger(L, r.base + 3));
    s.valid = true;
  }
  return s;
}

const storage_settings_t& storage_settings()
{
  const ScriptEngine* engine = CurrentScriptEngine();
  return storage_settings(engine != nullptr ? engine->lua.state : nullptr);
}

void request_storage_settings_again() { settings().read_again = true; }

}  // namespace tobiro::data
