/*
 * Calls a pushed Lua function in protected mode and, unless results were handed over, puts the
 * stack top back.
 */
#include "battle/data/store/lua_call_guard.h"

#include <lua.h>

namespace tobiro::lua {

call_t::call_t(lua_State* L) : L_(L), base_(lua_gettop(L)) {}

call_t::~call_t() {
  if (base_ >= 0) lua_settop(L_, base_);
}

call_result_t call_t::call() {
  const int base = base_;
  // The function itself is not an argument: base 2 and top 5 give two.
  const int arguments = lua_gettop(L_) - base - 1;
  const bool success = lua_pcall(L_, arguments, LUA_MULTRET, 0) == 0;
  results_handed_over();
  return {L_, base, lua_gettop(L_) - base, success};
}

void restore_saved_top(const saved_top_t& saved) {
  if (saved.L != nullptr && saved.top >= 0) lua_settop(saved.L, saved.top);
}

}  // namespace tobiro::lua
