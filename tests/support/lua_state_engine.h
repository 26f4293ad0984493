// A scenario engine whose only part is a given Lua state, installed for as
// long as it lives.
#pragma once

#include "foundation/service_slot.h"
#include "runtime/scenario_services.h"

class lua_state_engine : public tobiro::core::null_scenario_engine_t {
 public:
  explicit lua_state_engine(lua_State* state) : state_(state) {}
  lua_State* lua_state() override { return state_; }

 private:
  lua_State* state_;
  const scoped_install<tobiro::core::scenario_engine_t> installed_{tobiro::core::scenario_engine(), *this};
};
