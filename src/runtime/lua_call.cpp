#include "runtime/lua_call.h"

#include "runtime/scenario_services.h"

#include <lua.hpp>

#include <new>
#include <typeinfo>
#include <utility>

namespace tobiro::lua {
namespace {

using box_t = std::shared_ptr<const void>;

// The address of this byte marks a bound state.
const char bound_marker = 0;

// __gc of a box. The metatable it was made with is its upvalue, so only a
// box of that type is released, and an emptied box releases nothing again
// when a script calls __gc by hand.
int release_box(lua_State* L)
{
  if (lua_gettop(L) >= 1 && lua_type(L, 1) == LUA_TUSERDATA && lua_getmetatable(L, 1)) {
    const bool own_type = lua_rawequal(L, -1, lua_upvalueindex(1)) != 0;
    lua_pop(L, 1);
    if (own_type) static_cast<box_t*>(lua_touserdata(L, 1))->reset();
  }
  lua_settop(L, 0);
  return 0;
}

}  // namespace

stack_index_t::stack_index_t(lua_State* state, int i) : L(state), index(i)
{
  if (i < 0 && i > LUA_REGISTRYINDEX) index = lua_gettop(state) + i + 1;
}

call_result_t::call_result_t(call_result_t&& other) noexcept
    : L(other.L), base(other.base), count(other.count), ok(other.ok)
{
  other.L = nullptr;
}

call_result_t::~call_result_t()
{
  if (L) lua_settop(L, base);
}

call_t::call_t(lua_State* state) : L_(state), base_(lua_gettop(state)) {}

call_t::~call_t()
{
  if (base_ >= 0) lua_settop(L_, base_);
}

call_result_t call_t::call()
{
  const int32_t base = base_;
  if (base >= lua_gettop(L_)) lua_pushnil(L_);
  const int function = base + 1;
  int handler = 0;
  if (const core::scenario_engine_t::message_handler_t error_handler = core::scenario_engine()->error_handler()) {
    lua_pushcfunction(L_, error_handler);
    lua_insert(L_, function);
    handler = function;
  }
  const int arguments = lua_gettop(L_) - (handler ? function + 1 : function);
  const int status = lua_pcall(L_, arguments, LUA_MULTRET, handler);
  if (handler) lua_remove(L_, handler);
  base_ = -1;
  return call_result_t(L_, base, lua_gettop(L_) - base, status == 0);
}

call_result_t call_t::call_if(bool skip_nil)
{
  if (skip_nil && base_ >= 0 && lua_gettop(L_) > base_ && lua_isnil(L_, base_ + 1)) {
    const int32_t base = std::exchange(base_, -1);
    lua_settop(L_, base);
    return call_result_t(L_, base, 0, true);
  }
  return call();
}

void expose(const exposer_t& exposer, lua_State* L)
{
  const box_t object(exposer.object);  // throws std::bad_weak_ptr when expired
  void* storage = object ? lua_newuserdata(L, sizeof(box_t)) : nullptr;
  if (!storage) {
    lua_pushnil(L);
    return;
  }
  new (storage) box_t(object);
  const int top = lua_gettop(L) - 1;
  const stack_index_t box(L, -1);
  if (luaL_newmetatable(L, typeid(exposer).name())) {
    lua_pushvalue(L, -1);
    lua_setfield(L, -2, "__index");
    lua_pushvalue(L, -1);
    lua_pushcclosure(L, release_box, 1);
    lua_setfield(L, -2, "__gc");
    lua_getfield(L, -1, "__index");
    exposer.fill_methods(L, stack_index_t(L, -1), box, top + 3);
    lua_settop(L, box.index + 1);
  }
  lua_setmetatable(L, box.index);
}

void bind_once(lua_State* L, const char* key, const std::function<void(lua_State*)>& bind)
{
  if (!L) return;
  const int top = lua_gettop(L);
  lua_getglobal(L, key);
  const bool bound = lua_islightuserdata(L, -1) && lua_touserdata(L, -1) == &bound_marker;
  lua_settop(L, top);
  if (bound) return;
  lua_pushlightuserdata(L, const_cast<char*>(&bound_marker));
  lua_setglobal(L, key);
  lua_settop(L, top);
  bind(L);
  lua_settop(L, top);
}

}  // namespace tobiro::lua
