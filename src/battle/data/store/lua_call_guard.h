// The Lua call guard: remembers the stack top when made and restores it when
// it goes, unless a call through it handed its results over.
#pragma once

#include "runtime/noncopyable.h"

struct lua_State;

namespace tobiro::lua {

class call_t : public noncopyable {
 public:
  explicit call_t(lua_State* L);
  ~call_t();

  lua_State* state() const { return L_; }
  int base() const { return base_; }
  // Called by a call operation once its results are the caller's: the
  // guard then leaves the stack as it is.
  void results_handed_over() { base_ = -1; }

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
