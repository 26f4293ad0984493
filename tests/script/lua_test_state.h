#pragma once
// A fresh engine-style Lua state for tests, and a way to run a snippet and
// read back its results or its error text.

#include <string>
#include <vector>

#include <lua.hpp>

#include "script/lua_caller.h"

class LuaTestState {
 public:
  LuaTestState() : caller_(NewLuaCaller()) {}
  ~LuaTestState() { CloseLuaCaller(caller_); }
  LuaTestState(const LuaTestState&) = delete;
  LuaTestState& operator=(const LuaTestState&) = delete;

  lua_State* L() const { return caller_.state; }
  const LuaCaller& caller() const { return caller_; }

  // Runs the code unprotected by the engine; returns the error text, or ""
  // on success with the results rendered by tostring and joined by ",".
  std::string Run(const std::string& code, std::string* error = nullptr)
  {
    lua_State* L = caller_.state;
    lua_settop(L, 0);
    if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, LUA_MULTRET, 0) != 0) {
      std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
      lua_settop(L, 0);
      if (error) *error = text;
      return "error: " + text;
    }
    std::string out;
    int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
      lua_getglobal(L, "tostring");
      lua_pushvalue(L, i);
      lua_call(L, 1, 1);
      if (i > 1) out += ",";
      out += lua_tostring(L, -1);
      lua_pop(L, 1);
    }
    lua_settop(L, 0);
    return out;
  }

 private:
  LuaCaller caller_;
};
