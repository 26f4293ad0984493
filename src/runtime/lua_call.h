#pragma once
// Calls into the scenario's Lua state from the game modes: a guard that
// makes one protected call of what the caller pushed and restores the
// stack, object boxes that hand shared program objects to scripts, and
// bindings that run once per Lua state.
#include "runtime/noncopyable.h"

#include <cstdint>
#include <functional>
#include <memory>

struct lua_State;

namespace tobiro::lua {

// A stack position made absolute: -9999..-1 count from the top, other
// indices (positive ones and pseudo-indices) stay as they are.
struct stack_index_t {
  stack_index_t(lua_State* state, int index);
  lua_State* L;
  int index;
};

// The values a call left above its base; the stack goes back to the base
// when the result goes.
class call_result_t : public noncopyable {
 public:
  call_result_t(lua_State* state, int32_t base_, int32_t count_, bool ok_)
      : L(state), base(base_), count(count_), ok(ok_)
  {
  }
  call_result_t(call_result_t&& other) noexcept;
  ~call_result_t();

  lua_State* L;
  int32_t base;
  int32_t count;
  bool ok;
};

// Made before the caller pushes the function and its arguments. Without a
// call, the guard's end removes everything pushed since.
class call_t : public noncopyable {
 public:
  explicit call_t(lua_State* state);
  ~call_t();

  // Calls what lies above the base with every value over the function as
  // its arguments, keeping all results; nil is called when nothing was
  // pushed.
  call_result_t call();
  // With `skip_nil`, a nil function is no call: success with no results.
  call_result_t call_if(bool skip_nil);

 private:
  lua_State* L_;
  int32_t base_;
};

// Hands one object to scripts. The box keeps the object alive until the
// script's collector frees it; every box of one exposer type shares one
// metatable, filled with the type's methods when it is made.
class exposer_t {
 public:
  virtual ~exposer_t() = default;
  // Fills the new metatable: `methods` is its __index table, `box` the box
  // being made, `top` the stack top at entry plus 3.
  virtual void fill_methods(lua_State* L, stack_index_t methods, stack_index_t box, int top) const = 0;

  std::weak_ptr<const void> object;
};

// Pushes the exposer's object as a box, or nil when the object is null or
// no box can be made. An expired object throws std::bad_weak_ptr.
void expose(const exposer_t& exposer, lua_State* L);

// Runs `bind` once per Lua state and key: the global `key` keeps the marker
// of a state that is bound, so a script that overwrites it binds again.
void bind_once(lua_State* L, const char* key, const std::function<void(lua_State*)>& bind);

}  // namespace tobiro::lua
