/*
 * Adapts the running script engine and the reading modes to the interface the game modes call. The
 * adapter holds no state: each call looks up the current engine or flag, so it stays usable when
 * the engine is destroyed and another one is made.
 */
#include "script/scene/scenario_engine_link.h"

#include "script/lua_report.h"
#include "script/message/skip_modes.h"
#include "script/script_engine.h"
#include "script/scene/script_entry.h"
#include "script/system_flags.h"

namespace {

class script_scenario_engine_t final : public tobiro::core::scenario_engine_t {
 public:
  lua_State* lua_state() override
  {
    ScriptEngine* engine = CurrentScriptEngine();
    // Null while no script engine runs, so callers must test the state before using it.
    return engine ? engine->lua.state : nullptr;
  }
  message_handler_t error_handler() override { return LuaMessageHandler; }
  bool call_script_entry(const std::u16string& path, std::string_view label) override
  {
    return CallScriptEntry(&path, label);
  }
  void clear_auto_mode() override { EndAutoMode(); }
  bool skip_mode_on() override { return GetSystemFlag(MsgSkipMode); }
  void toggle_skip_mode() override { ToggleSkipMode(); }
  // The effect skip follows the fast-forward: the skip flag its toggle sets.
  bool effect_skip() override { return GetSystemFlag(MsgSkipFlag); }
};

}  // namespace

tobiro::core::scenario_engine_t& script_scenario_engine()
{
  // Built on the first call and shared by every caller after it.
  static script_scenario_engine_t engine;
  return engine;
}
