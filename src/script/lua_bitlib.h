#pragma once
// The bit32 and flag32 libraries that scripts use for 32-bit flag words.

struct lua_State;

// Opens the tables "bit32" and "flag32" as globals of the state.
void OpenBitLibraries(lua_State* L);
