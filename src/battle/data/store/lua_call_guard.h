// The Lua call guard: remembers the stack top when made and restores it when
// it goes, unless a call through it handed its results over.
#pragma once

#include "runtime/noncopyable.h"

struct lua_State;

namespace tobiro::lua {

// What a call through the guard hands over: its results stay on the
// stack above the base for the holder to pop.
struct call_result_t {
  lua_State* L = nullptr;
  int base = 0;
  int count = 0;
  bool success = false;
};

class call_t : public noncopyable {
 public:
  explicit call_t(lua_State* L);
  ~call_t();

  lua_State* state() const { return L_; }
  int base() const { return base_; }
  // Called by a call operation once its results are the caller's: the
  // guard then leaves the stack as it is.
  void results_handed_over() { base_ = -1; }
  // Runs the function pushed above the base with the arguments above it, in
  // protected mode; on failure the error message is the one result.
  call_result_t call();

 private:
  lua_State* L_;
  int base_;
};

// The unwinding form of the same rule over a saved pair.
struct saved_top_t {
  lua_State* L = nullptr;
  int top = -1;
};
void restore_saved_top(const saved_top_t& saved);

}  // namespace tobiro::lua
