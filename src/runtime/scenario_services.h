#pragma once
// What the game modes use of the scenario engine, which lives above them:
// the game installs the engine's link at start-up; without it (the null
// link) its part is skipped: no state, no message handler, no script call,
// no reading mode, no effect skip.
#include <string>
#include <string_view>

#include "foundation/service_slot.h"

struct lua_State;

namespace tobiro::core {

class scenario_engine_t {
 public:
  using message_handler_t = int (*)(lua_State*);

  virtual ~scenario_engine_t() = default;
  // The engine's Lua state, or null without an engine.
  virtual lua_State* lua_state() = 0;
  // The message handler of protected calls into the engine's state; null
  // for none.
  virtual message_handler_t error_handler() = 0;
  // Calls a script at a label over the scenario's top frame; true when the
  // script took over.
  virtual bool call_script_entry(const std::u16string&, std::string_view) = 0;
  // The reading modes: automatic reading and fast-forward.
  virtual void clear_auto_mode() = 0;
  virtual bool skip_mode_on() = 0;
  virtual void toggle_skip_mode() = 0;
  // The scenario's effect-skip flag.
  virtual bool effect_skip() = 0;
};

class null_scenario_engine_t : public scenario_engine_t {
 public:
  lua_State* lua_state() override { return nullptr; }
  message_handler_t error_handler() override { return nullptr; }
  bool call_script_entry(const std::u16string&, std::string_view) override { return false; }
  void clear_auto_mode() override {}
  bool skip_mode_on() override { return false; }
  void toggle_skip_mode() override {}
  bool effect_skip() override { return false; }
};

service_slot<scenario_engine_t>& scenario_engine();

}  // namespace tobiro::core
