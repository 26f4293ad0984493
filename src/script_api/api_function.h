#pragma once
// One named global function of the script binding package.

struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

struct ScriptApiFunction {
  const char* name;
  lua_CFunction function;
};
