/*
 * Makes the user types known to tolua++ and gives USERICONINF fields that scripts can read and
 * assign. RegisterUserTypes has to run before DeclareUserIconClass, which attaches the collector
 * and a getter and setter for each field, all made from one template.
 */
#include "script_api/user_types.h"

#include <tolua++.h>

#include "script_api/api_args.h"

namespace {

// Raises the text exactly as given, where luaL_error would put the script position in front.
// lua_error does not return, which the marker after it tells the compiler.
[[noreturn]] void RaiseWithoutPosition(lua_State* L, const char* text)
{
  lua_pushstring(L, text);
  lua_error(L);
  __builtin_unreachable();
}

int CollectUserIconInfo(lua_State* L)
{
  delete static_cast<USERICONINF*>(tolua_tousertype(L, 1, nullptr));
  return 0;
}

// Getter and setter of one field, in the form the binding generator makes.
template <int32_t USERICONINF::*Field>
struct FieldAccess {
  // Specialised for each field below, because the message names the field and a member pointer
  // carries no name.
  static const char* SelfError();

  static int Get(lua_State* L)
  {
    auto* self = static_cast<USERICONINF*>(tolua_tousertype(L, 1, nullptr));
    if (self == nullptr) RaiseWithoutPosition(L, SelfError());
    tolua_pushnumber(L, static_cast<lua_Number>(self->*Field));
    return 1;
  }

  static int Set(lua_State* L)
  {
    auto* self = static_cast<USERICONINF*>(tolua_tousertype(L, 1, nullptr));
    tolua_Error error;
    if (self == nullptr) RaiseWithoutPosition(L, SelfError());
    // A string that reads as a number, such as "12", passes this test too; a missing value does
    // not.
    if (!tolua_isnumber(L, 2, 0, &error)) {
      lua_pushfstring(L, "invalid type in variable assignment.\n     value is '%s'; '%s' expected.\n",
                      tolua_typename(L, error.index), error.type);
      lua_error(L);
    }
    self->*Field = TruncateToInt32(tolua_tonumber(L, 2, 0));
    return 0;
  }
};

template <>
const char* FieldAccess<&USERICONINF::div_x>::SelfError()
{
  return "invalid 'self' in accessing variable 'div_x'";
}
template <>
const char* FieldAccess<&USERICONINF::div_y>::SelfError()
{
  return "invalid 'self' in accessing variable 'div_y'";
}
template <>
const char* FieldAccess<&USERICONINF::size>::SelfError()
{
  return "invalid 'self' in accessing variable 'size'";
}

}  // namespace

void RegisterUserTypes(lua_State* L)
{
  tolua_usertype(L, "USERICONINF");
  // BOOL gets no class declaration and so no collector of its own, which is why its boxes come
  // from malloc.
  tolua_usertype(L, "BOOL");
}

void DeclareUserIconClass(lua_State* L)
{
  tolua_cclass(L, "USERICONINF", "USERICONINF", "", CollectUserIconInfo);
  tolua_beginmodule(L, "USERICONINF");
  tolua_variable(L, "div_x", FieldAccess<&USERICONINF::div_x>::Get, FieldAccess<&USERICONINF::div_x>::Set);
  tolua_variable(L, "div_y", FieldAccess<&USERICONINF::div_y>::Get, FieldAccess<&USERICONINF::div_y>::Set);
  tolua_variable(L, "size", FieldAccess<&USERICONINF::size>::Get, FieldAccess<&USERICONINF::size>::Set);
  tolua_endmodule(L);
}
