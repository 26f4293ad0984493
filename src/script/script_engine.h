#pragma once
// The script engine: a call stack of script frames, each script file loaded
// once, stepped through its loop function, and the result codes that call,
// execute, jump to or return from other scripts.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/service_slot.h"
#include "script/lua_caller.h"

struct ScriptFrame {
  std::u16string path;        // full logical path given to CallScript
  std::u16string name;        // file name without folder and extension
  std::string label;          // UTF-8 label the frame was entered with
  std::u16string identifier;  // name with every non-alphanumeric character as '_'
};

struct ScriptEngine;

// Events raised to the host; see ScriptHostCallback.
enum ScriptHostEvent : int32_t {
  ScriptEventExec = 0,
  ScriptEventCall = 1,
  ScriptEventJump = 2,
  ScriptEventMayResume = 3,
  ScriptEventPushed = 4,
  ScriptEventPopped = 5,
};

using ScriptHostCallback = int32_t (*)(ScriptEngine* engine, int32_t event, int32_t argument, uint32_t user);

struct ScriptEngine {
  std::vector<ScriptFrame> stack;  // bottom first
  std::set<std::u16string> loaded;
  LuaCaller lua;
  ScriptHostCallback host = nullptr;
  uint32_t hostUser = 0;
  uint8_t notify = 1;
};

// The engine, or null while none exists.
ScriptEngine* CurrentScriptEngine();

// Makes the engine when there is none: `host` hears its events and
// `bind_globals` registers the host's globals in the new Lua state before
// the scripts' "reload" and "init" run.
using ScriptGlobalsBinder = bool (*)();
bool EnsureScriptEngine(ScriptHostCallback host, ScriptGlobalsBinder bind_globals);
void DestroyScriptEngine();
// The reset of all game data, which the game installs: the engine runs it
// when it starts and when it shuts down. Without it (the null reset)
// nothing is reset.
class game_data_reset_t {
 public:
  virtual ~game_data_reset_t() = default;
  virtual void reset() = 0;
};

class null_game_data_reset_t : public game_data_reset_t {
 public:
  void reset() override {}
};
service_slot<game_data_reset_t>& game_data_reset();
// Runs the installed reset.
void ResetGameData();
// The scripts' "init" runs with the first engine of the process only; this
// lets the next engine run it again, as a fresh start would.
void ResetScriptInit();

// (Re)creates the engine's Lua state; closing drops the frames and the
// loaded-file set as well.
bool CreateLuaState(ScriptEngine& engine);
void CloseLuaState(ScriptEngine& engine);

bool LoadScript(std::u16string_view path);
// The deepest call stack: a script that calls itself for ever would pile
// up frames (and the host's processes) until memory ran out. A call beyond
// it fails as a script error, with no frame pushed.
inline constexpr std::size_t kMaxScriptCallDepth = 256;
bool CallScript(std::u16string_view path, std::string_view label, std::u16string_view context);
bool ExecScript(std::u16string_view path, std::string_view label);
bool JumpScript(std::string_view label);
bool RunScript();
bool ScriptLabelExists(const std::u16string* path, std::string_view label);

// The name or label of the frame at a depth from the top; null outside
// the stack or without an engine.
const std::u16string* GetScriptFrameName(int depth);
const std::string* GetScriptFrameLabel(int depth);

void LogScriptCallStack();

// The identifier of a script name: letters and digits kept, others '_'.
std::u16string ScriptIdentifier(std::u16string_view name);
// The file name of a path without folder and extension (at most 255).
std::u16string ScriptFileName(std::u16string_view path);
