/*
 * Checks and converts the arguments of script bindings and pushes their single results. A binding
 * calls CheckArguments first; the Arg readers only convert and report no wrong types themselves.
 */
#include "script_api/api_args.h"

#include <cmath>

#include <tolua++.h>

#include "foundation/text_work.h"

void CheckArguments(lua_State* L, const char* function, std::initializer_list<ArgKind> kinds)
{
  tolua_Error error;
  int index = 1;
  bool ok = true;
  for (ArgKind kind : kinds) {
    switch (kind) {
      case ArgKind::String:
        ok = tolua_isstring(L, index, 0, &error);
        break;
      case ArgKind::Number:
        ok = tolua_isnumber(L, index, 0, &error);
        break;
      case ArgKind::Boolean:
        ok = tolua_isboolean(L, index, 0, &error);
        break;
      case ArgKind::OptionalNumber:
        ok = tolua_isnumber(L, index, 1, &error);
        break;
      case ArgKind::OptionalBoolean:
        ok = tolua_isboolean(L, index, 1, &error);
        break;
    }
    if (!ok) break;
    ++index;
  }
  // After the last kind, index points one past the expected arguments, so an extra one fails here.
  // Either kind of failure has filled in error for the message below.
  if (ok && tolua_isnoobj(L, index, &error)) return;
  // tolua++'s text, raised without a source position.
  const char* provided = tolua_typename(L, error.index);
  lua_pushfstring(L, "error in function '%s'.\n     argument #%d is '%s'; '%s' expected.\n", function, error.index,
                  provided, error.type);
  lua_error(L);
}

std::string ArgString(lua_State* L, int index)
{
  size_t length = 0;
  // The length keeps zero bytes inside the string, whereas ArgWide passes c_str() on and so ends
  // at the first one.
  const char* s = lua_isnil(L, index) ? nullptr : lua_tolstring(L, index, &length);
  return s ? std::string(s, length) : std::string();
}

std::u16string ArgWide(lua_State* L, int index) { return utf8_to_wide_work(ArgString(L, index).c_str()); }

int32_t TruncateToInt32(double value)
{
  // Checked first because an out-of-range cast is undefined. The lower bound is one further out
  // since truncation brings -2147483648.5 back into range.
  if (std::isnan(value) || value >= 2147483648.0 || value <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t ArgInteger(lua_State* L, int index) { return TruncateToInt32(lua_tonumber(L, index)); }

uint32_t ArgUnsigned(lua_State* L, int index)
{
  const double value = std::trunc(lua_tonumber(L, index));
  if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return 0;
  // Goes through int64_t because casting a negative double straight to an unsigned type is
  // undefined.
  return static_cast<uint32_t>(static_cast<int64_t>(value));
}

double ArgNumber(lua_State* L, int index) { return lua_tonumber(L, index); }

bool ArgBoolean(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }

int PushNumber(lua_State* L, double value)
{
  tolua_pushnumber(L, value);
  return 1;
}

int PushBoolean(lua_State* L, bool value)
{
  lua_pushboolean(L, value);
  return 1;
}
