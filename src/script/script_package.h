#pragma once
// What every Lua state of the script engine opens beyond the engine's own
// globals: the binding package of the script API as the state is made, and
// the camp and valet globals once per state when the engine binds its
// globals. The game installs the script API's package.
#include "foundation/service_slot.h"

struct lua_State;

class script_package_service {
 public:
  virtual ~script_package_service() = default;
  virtual void open(lua_State* L) = 0;
  virtual void bind_camp_globals(lua_State* L) = 0;
};

// A state with the engine's globals alone.
class null_script_package_service : public script_package_service {
 public:
  void open(lua_State*) override {}
  void bind_camp_globals(lua_State*) override {}
};

service_slot<script_package_service>& script_package();
