/*
 * Exposes the store's numbered integer, real and string entries to Lua, together with two queries
 * on the dungeon mode. Each function checks its arguments first and returns the number of values
 * it pushed: one for a getter or query, none for a setter. Strings are UTF-8 in the store and ANSI
 * in scripts, so they are converted in both directions.
 */
#include "game_data/store/data_script_functions.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <tolua++.h>

#include "game_data/game_mode.h"
#include "game_data/store/value_tables.h"
#include "foundation/string_cast.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"

namespace {

using enum ArgKind;
using namespace tobiro::data;

int DatGetSigned(lua_State* L)
{
  CheckArguments(L, "DAT_GetSigned", {Number});
  tolua_pushnumber(L, get_integer_value(ArgUnsigned(L, 1)));
  return 1;
}

// The signed and unsigned functions share one integer entry: a stored -1 reads as 4294967295 here
// and as -1 through DAT_GetSigned.
int DatGetUnsigned(lua_State* L)
{
  CheckArguments(L, "DAT_GetUnsigned", {Number});
  tolua_pushnumber(L, static_cast<std::uint32_t>(get_integer_value(ArgUnsigned(L, 1))));
  return 1;
}

int DatSetSigned(lua_State* L)
{
  CheckArguments(L, "DAT_SetSigned", {Number, Number});
  set_integer_value(ArgUnsigned(L, 1), ArgInteger(L, 2));
  return 0;
}

int DatSetUnsigned(lua_State* L)
{
  CheckArguments(L, "DAT_SetUnsigned", {Number, Number});
  // Keeps the 32 bits, so 4294967295 is stored as -1.
  set_integer_value(ArgUnsigned(L, 1), static_cast<std::int32_t>(ArgUnsigned(L, 2)));
  return 0;
}

int DatGetReal(lua_State* L)
{
  CheckArguments(L, "DAT_GetReal", {Number});
  tolua_pushnumber(L, get_real_value(ArgUnsigned(L, 1)));
  return 1;
}

int DatSetReal(lua_State* L)
{
  CheckArguments(L, "DAT_SetReal", {Number, Number});
  set_real_value(ArgUnsigned(L, 1), ArgNumber(L, 2));
  return 0;
}

int DatGetString(lua_State* L)
{
  CheckArguments(L, "DAT_GetString", {Number});
  const tobiro::u8string_t& entry = string_slot(ArgUnsigned(L, 1));
  // An empty entry gives an empty string, which leaves nil below to mean that a filled entry
  // converted to nothing.
  if (entry.empty()) {
    tolua_pushstring(L, "");
    return 1;
  }
  const tobiro::astring_t ansi = tobiro::utf8_to_ansi_string_t(entry);
  if (ansi.empty()) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushlstring(L, ansi.c_str(), ansi.length());
  return 1;
}

int DatSetString(lua_State* L)
{
  CheckArguments(L, "DAT_SetString", {Number, String});
  const std::uint32_t index = ArgUnsigned(L, 1);
  std::string utf8;
  // Nil clears the entry: utf8 stays empty and is still written below.
  if (!lua_isnil(L, 2)) {
    // The length is taken from Lua because a Lua string may hold zero bytes.
    size_t length = 0;
    const char* text = lua_tolstring(L, 2, &length);
    utf8 = tobiro::ansi_to_utf8_std_string(text, text + length);
  }
  set_string_entry(index, utf8);
  return 0;
}

// The maze rank is the level of the current dungeon mode.
int DatIsMazeLike(lua_State* L)
{
  CheckArguments(L, "DAT_IsMazeLike", {});
  lua_pushboolean(L, game_mode().dungeon_level > 0);
  return 1;
}

int DatGetMazeRank(lua_State* L)
{
  CheckArguments(L, "DAT_GetMazeRank", {});
  tolua_pushnumber(L, game_mode().dungeon_level);
  return 1;
}

constexpr ScriptApiFunction kFunctions[] = {
    {"DAT_GetSigned", DatGetSigned},     {"DAT_GetUnsigned", DatGetUnsigned}, {"DAT_SetSigned", DatSetSigned},
    {"DAT_SetUnsigned", DatSetUnsigned}, {"DAT_GetReal", DatGetReal},         {"DAT_SetReal", DatSetReal},
    {"DAT_GetString", DatGetString},     {"DAT_SetString", DatSetString},     {"DAT_IsMazeLike", DatIsMazeLike},
    {"DAT_GetMazeRank", DatGetMazeRank},
};

}  // namespace

void ProvideGameDataScriptFunctions() { ProvideScriptApiFunctions(kFunctions); }
