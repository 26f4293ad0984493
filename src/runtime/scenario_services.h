#pragma once
// What the game modes use of the scenario engine, which lives above them:
// the engine installs these when it starts; while one is missing, its part
// is skipped (no state, no message handler, no script call, no reading mode).
#include <string>
#include <string_view>

struct lua_State;

namespace tobiro::core::scenario {

// The engine's Lua state, or null without an engine.
inline lua_State* (*lua_state)() = nullptr;
// The message handler of protected calls into the engine's state.
inline int (*error_handler)(lua_State*) = nullptr;
// Calls a script at a label over the scenario's top frame; true when the
// script took over.
inline bool (*call_script_entry)(const std::u16string& path, std::string_view label) = nullptr;
// The reading modes: automatic reading and fast-forward.
inline void (*clear_auto_mode)() = nullptr;
inline bool (*skip_mode_on)() = nullptr;
inline void (*toggle_skip_mode)() = nullptr;

}  // namespace tobiro::core::scenario
