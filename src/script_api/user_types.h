#pragma once
// The package's user types: USERICONINF, the script's copy of the user icon
// sheet's geometry, and BOOL, a box of one 32-bit integer.

#include <cstdint>

struct lua_State;

struct USERICONINF {
  int32_t div_x = 16;
  int32_t div_y = 16;
  int32_t size = 16;
};

// Registers both types with their const variants.
void RegisterUserTypes(lua_State* L);
// Declares the class USERICONINF with its collector and its three fields.
void DeclareUserIconClass(lua_State* L);
