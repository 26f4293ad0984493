/*
 * Carries values between C++ and the Lua stack as a list of tagged records. Pushing and collecting
 * keep the order, so nil, boolean, number and string values come back as they went in.
 */
#include "script/script_value.h"

#include <lua.hpp>

int PushScriptValues(const ScriptValues& values, lua_State* L)
{
  // Room for the whole list is reserved first; on failure nothing is pushed and 0 is returned, so
  // the result matches what was added to the stack.
  if (!lua_checkstack(L, static_cast<int>(values.size()))) return 0;
  for (const ScriptValue& v : values) {
    switch (v.type) {
      case LUA_TBOOLEAN:
        lua_pushboolean(L, v.boolean ? 1 : 0);
        break;
      case LUA_TNUMBER:
        lua_pushnumber(L, v.number);
        break;
      case LUA_TSTRING:
        lua_pushlstring(L, v.text.data(), v.text.size());
        break;
      // Other types go in as nil, which keeps the later values at their positions.
      default:
        lua_pushnil(L);
        break;
    }
  }
  return static_cast<int>(values.size());
}

void CollectScriptValues(ScriptValues& values, lua_State* L, int count)
{
  // With count 3 the indices are -3, -2, -1; nothing is popped, so that is left to the caller.
  for (int i = -count; i < 0; ++i) {
    ScriptValue v;
    v.type = lua_type(L, i);
    switch (v.type) {
      case LUA_TBOOLEAN:
        v.boolean = lua_toboolean(L, i) != 0;
        break;
      case LUA_TNUMBER:
        v.number = lua_tonumber(L, i);
        break;
      case LUA_TSTRING: {
        size_t length = 0;
        const char* s = lua_tolstring(L, i, &length);
        // The explicit length keeps zero bytes inside the string.
        v.text.assign(s, length);
        break;
      }
      default:
        break;
    }
    values.push_back(std::move(v));
  }
}

const std::string* ScriptValueText(const ScriptValues& values, size_t index)
{
  if (index >= values.size() || values[index].type != LUA_TSTRING) return nullptr;
  // Points into the list, so appending to the list may invalidate it.
  return &values[index].text;
}

void AppendScriptString(ScriptValues& values, std::string text)
{
  ScriptValue v;
  v.type = LUA_TSTRING;
  v.text = std::move(text);
  values.push_back(std::move(v));
}

void AppendScriptNumber(ScriptValues& values, double number)
{
  ScriptValue v;
  v.type = LUA_TNUMBER;
  v.number = number;
  values.push_back(std::move(v));
}

void AppendScriptBoolean(ScriptValues& values, bool flag)
{
  ScriptValue v;
  v.type = LUA_TBOOLEAN;
  v.boolean = flag;
  values.push_back(std::move(v));
}
