/*
 * Runs Lua scripts as a stack of frames, entering each script through global functions whose names
 * are built from its file name. RunScript calls the top frame's loop function again and again and
 * acts on the letter it returns. A jump is an exec of the same file, and an exec is a pop followed
 * by a call, so CallScript is the one place that pushes frames. The host hears of these steps
 * through Raise, and the notify flag keeps an outer operation from also reporting its inner ones.
 */
#include "script/script_engine.h"

#include <cstdio>
#include <memory>

#include <lua.hpp>
#include <unicode/uchar.h>

#include "foundation/data_name.h"
#include "foundation/file_layer.h"
#include "foundation/log.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "foundation/utf_text.h"
#include "script/script_interrupt.h"
#include "script/script_paths.h"
#include "script/script_variables.h"

namespace {

std::unique_ptr<ScriptEngine> g_engine;
bool g_initCalled = false;

// Without a host the answer is 1, the same as consent; only 0 holds a resume back.
int32_t Raise(ScriptEngine& engine, int32_t event, int32_t argument)
{
  return engine.host ? engine.host(&engine, event, argument, engine.hostUser) : 1;
}

// "_%s_jump_" and its kin, formatted into 256 bytes as the scripts expect.
std::string FunctionName(const char* format, std::u16string_view identifier)
{
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, u16_to_utf8(identifier).c_str());
  return buffer;
}

bool CallWithLabel(ScriptEngine& engine, const std::string& function, std::string_view label, ScriptValues* results,
                   int count)
{
  ScriptValues arguments;
  AppendScriptString(arguments, std::string(label));
  return CallLuaGlobal(engine.lua, function.c_str(), results, count, &arguments);
}

// Keeps the calls an operation makes from raising their own events; the
// switch comes back on even when a call throws.
class QuietNestedEvents {
 public:
  explicit QuietNestedEvents(ScriptEngine& engine) : engine_(engine) { engine_.notify = 0; }
  // Sets 1 rather than the earlier value, so the guard may only be made while notify is 1.
  // ExecScript and JumpScript test for that first.
  ~QuietNestedEvents() { engine_.notify = 1; }
  QuietNestedEvents(const QuietNestedEvents&) = delete;
  QuietNestedEvents& operator=(const QuietNestedEvents&) = delete;

 private:
  ScriptEngine& engine_;
};

void LogNotFound(std::u16string_view context, std::u16string_view path, std::string_view label)
{
  debug_log_utf8("error%s script is not found. %s[%s]", u16_to_utf8(context).c_str(), u16_to_utf8(path).c_str(),
                 std::string(label).c_str());
}

}  // namespace

ScriptEngine* CurrentScriptEngine() { return g_engine.get(); }

// Works on single UTF-16 units, so a character outside the basic plane becomes two underscores.
// "a-1" and "a_1" give the same identifier and thus the same Lua function names.
std::u16string ScriptIdentifier(std::u16string_view name)
{
  std::u16string id(name);
  for (char16_t& c : id)
    if (!u_isalnum(c)) c = u'_';
  return id;
}

// Only the last dot counts: "dir\a.b.txt" gives "a.b". The folder is cut off first, so a dot in it
// does no harm.
std::u16string ScriptFileName(std::u16string_view path)
{
  size_t slash = path.find_last_of(u"\\/");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind(u'.');
  if (dot != std::u16string_view::npos) name = name.substr(0, dot);
  return std::u16string(name.substr(0, 255));
}

bool CreateLuaState(ScriptEngine& engine)
{
  CloseLuaState(engine);
  ScriptErrorCount() = 0;
  engine.lua = NewLuaCaller();
  engine.host = nullptr;
  engine.hostUser = 0;
  engine.notify = 1;
  return true;
}

// The loaded set stands for code already run in this Lua state, so it has to go with the state;
// otherwise LoadScript would skip files that a new state never ran.
void CloseLuaState(ScriptEngine& engine)
{
  CloseLuaCaller(engine.lua);
  engine.stack.clear();
  engine.loaded.clear();
}

service_slot<game_data_reset_t>& game_data_reset()
{
  return null_object_slot<game_data_reset_t, null_game_data_reset_t>();
}
const slot_listing listed_game_data_reset{game_data_reset};

void ResetGameData() { game_data_reset()->reset(); }

// A second call returns at once and keeps the first host. The engine is stored before "_global" is
// loaded because LoadScript works on g_engine, and the host is set after CreateLuaState because
// that clears it. The result is true even if one of the scripts fails.
bool EnsureScriptEngine(ScriptHostCallback host, ScriptGlobalsBinder bind_globals)
{
  if (g_engine) return true;
  ResetGameData();
  g_engine = std::make_unique<ScriptEngine>();
  ScriptEngine& engine = *g_engine;
  CreateLuaState(engine);
  interrupt_scripts_on_quit_signals();
  engine.host = host;
  engine.hostUser = 0;
  LoadScript(ScriptResourcePath(u"_global"));
  if (bind_globals) bind_globals();
  CallLuaGlobal(engine.lua, "reload", nullptr, 0, nullptr);
  if (!g_initCalled) {
    CallLuaGlobal(engine.lua, "init", nullptr, 0, nullptr);
    g_initCalled = true;
  }
  RegisterSystemFlagGroups();
  return true;
}

void DestroyScriptEngine()
{
  const bool existed = g_engine != nullptr;
  if (existed) CloseLuaState(*g_engine);
  // The engine is gone before the game data is reset, so the reset sees CurrentScriptEngine() as
  // null.
  g_engine.reset();
  ScriptVariables().clear();
  if (existed) ResetGameData();
}

void ResetScriptInit() { g_initCalled = false; }

// The path is remembered exactly as spelled. An empty file counts as missing, and a chunk that
// fails is not remembered, so the next call tries it again.
bool LoadScript(std::u16string_view path)
{
  ScriptEngine* engine = g_engine.get();
  if (engine == nullptr) return false;
  std::u16string key(path);
  if (engine->loaded.count(key)) return true;
  loaded_block data = read_data_file(key.c_str());
  if (!data || data.size() == 0) {
    debug_log_utf8("error: LoadScript: script is not found. %s", u16_to_utf8(path).c_str());
    return false;
  }
  bool ok = RunScriptChunk(engine->lua, reinterpret_cast<const char*>(data.data()), data.size(), path);
  if (ok) engine->loaded.insert(std::move(key));
  return ok;
}

bool CallScript(std::u16string_view path, std::string_view label, std::u16string_view context)
{
  ScriptEngine* engine = g_engine.get();
  if (engine == nullptr) return false;
  if (!LoadScript(path)) {
    LogNotFound(context, path, label);
    LogScriptCallStack();
    return false;
  }
  if (engine->stack.size() >= kMaxScriptCallDepth) {
    debug_log_utf8("error%s the script call stack is full (%zu frames). %s[%s]", u16_to_utf8(context).c_str(),
                   engine->stack.size(), u16_to_utf8(path).c_str(), std::string(label).c_str());
    LogScriptCallStack();
    return false;
  }
  std::u16string name = ScriptFileName(path);
  std::u16string identifier = ScriptIdentifier(name);
  // The frame is pushed before the jump function runs and stays on the stack even if that function
  // fails. Pushed is therefore raised either way, with the outcome as its argument, and does not
  // depend on notify.
  engine->stack.push_back(ScriptFrame{std::u16string(path), name, std::string(label), identifier});
  bool ok = CallWithLabel(*engine, FunctionName("_%s_jump_", identifier), label, nullptr, 0);
  Raise(*engine, ScriptEventPushed, ok ? 1 : 0);
  if (engine->notify) Raise(*engine, ScriptEventCall, ok ? 1 : 0);
  return ok;
}

bool ExecScript(std::u16string_view path, std::string_view label)
{
  ScriptEngine* engine = g_engine.get();
  if (engine == nullptr) return false;
  // The old frame goes before the new script is loaded, so a failed load does not bring it back.
  // With an empty stack this is a plain call.
  if (!engine->stack.empty()) {
    engine->stack.pop_back();
    Raise(*engine, ScriptEventPopped, 0);
  }
  // An outer operation has already silenced the events; a guard here would switch them on again
  // too early.
  if (!engine->notify) return CallScript(path, label, u": ExecScript:");
  bool ok;
  {
    const QuietNestedEvents quiet(*engine);
    ok = CallScript(path, label, u": ExecScript:");
  }
  Raise(*engine, ScriptEventExec, ok ? 1 : 0);
  return ok;
}

bool JumpScript(std::string_view label)
{
  ScriptEngine* engine = g_engine.get();
  if (engine == nullptr) return false;
  if (engine->stack.empty()) {
    debug_log_utf8("error: JumpScript: script is not found. [%s]", std::string(label).c_str());
    return false;
  }
  // Both are copied because ExecScript pops the frame that holds the path and may hold the label
  // as well.
  std::string label_copy(label);
  std::u16string path = engine->stack.back().path;
  if (!engine->notify) return ExecScript(path, label_copy);
  bool ok;
  {
    const QuietNestedEvents quiet(*engine);
    ok = ExecScript(path, label_copy);
  }
  Raise(*engine, ScriptEventJump, ok ? 1 : 0);
  return ok;
}

bool RunScript()
{
  ScriptEngine* engine = g_engine.get();
  // After one failure further runs are refused until CreateLuaState sets the count back to 0.
  if (ScriptErrorCount() != 0) return false;
  if (engine == nullptr) return true;
  bool ok = true;
  for (unsigned steps = 1; !engine->stack.empty(); ++steps) {
    // A script whose loop jumps or calls on for ever never gives the frame
    // back, so the quit is looked for here as well as inside each call.
    if (script_quit_requested() || (steps % 64 == 0 && script_run_must_end())) {
      LogScriptFailure("running the script", "the script was ended: the game is quitting");
      ok = false;
      break;
    }
    const ScriptFrame& top = engine->stack.back();
    ScriptValues results;
    if (!CallWithLabel(*engine, FunctionName("_%s_loop_", top.identifier), top.label, &results, 3)) {
      ok = false;
      break;
    }
    // Nil ends this run but leaves the frame in place, so the next RunScript calls the same loop
    // function with the same label.
    if (results[0].type == LUA_TNIL) return true;
    const std::string* codeText = ScriptValueText(results, 0);
    char code = codeText && !codeText->empty() ? (*codeText)[0] : 0;
    std::u16string script;
    // An empty string stands for the current script, and below for the current label: "c", "", "x"
    // from script a01 calls a01 at label x. The values are copied out because the switch may pop
    // the frame that top refers to.
    if (const std::string* s = ScriptValueText(results, 1)) script = s->empty() ? top.name : utf8_to_u16(*s);
    std::string label;
    if (const std::string* s = ScriptValueText(results, 2)) label = s->empty() ? top.label : *s;
    switch (code) {
      case 'c':
        ok = CallScript(script.empty() ? std::u16string() : ScriptResourcePath(script), label, u": CallScript:");
        break;
      case 'e':
        ok = ExecScript(script.empty() ? std::u16string() : ScriptResourcePath(script), label);
        break;
      case 'j':
        ok = JumpScript(label);
        break;
      case 'r':
        // A return pops the frame and, if a host is set, asks it whether the caller may go on. On
        // 0 the run ends with the caller's frame still on the stack. Otherwise the caller is
        // entered again at its own label by a jump, with notify off so that no Jump event is
        // raised.
        engine->stack.pop_back();
        ok = true;
        if (engine->host) {
          Raise(*engine, ScriptEventPopped, 0);
          if (Raise(*engine, ScriptEventMayResume, 0) == 0) return true;
        }
        if (!engine->stack.empty()) {
          std::string caller_label = engine->stack.back().label;
          engine->notify = 0;
          ok = JumpScript(caller_label);
          engine->notify = 1;
        }
        break;
      default:
        if (code)
          debug_log("error: RunScript: result code error. %c", code);
        else
          debug_log("error: RunScript: result code error. ");
        if (codeText) debug_log_utf8("%s", codeText->c_str());
        LogScriptCallStack();
        ok = false;
        break;
    }
    if (!ok) break;
  }
  if (ok) return true;
  ++ScriptErrorCount();
  return false;
}

// Needs a running script even when a path is given. A frame already on the stack for that path
// supplies the identifier; otherwise the file is loaded first, which runs its chunk.
bool ScriptLabelExists(const std::u16string* path, std::string_view label)
{
  ScriptEngine* engine = g_engine.get();
  if (engine == nullptr || engine->stack.empty()) return false;
  std::u16string identifier;
  if (path) {
    for (const ScriptFrame& frame : engine->stack) {
      if (same_data_name(frame.path, *path)) {
        identifier = frame.identifier;
        break;
      }
    }
    if (identifier.empty()) {
      if (!LoadScript(*path)) return false;
      identifier = ScriptIdentifier(ScriptFileName(*path));
    }
  } else {
    identifier = engine->stack.back().identifier;
  }
  ScriptValues results;
  if (!CallWithLabel(*engine, FunctionName("_%s_exist_", identifier), label, &results, 1)) return false;
  // Only a Lua true counts; a number or a string means no.
  return results[0].type == LUA_TBOOLEAN && results[0].boolean;
}

// Depth 0 is the top: with three frames, depth 2 is the bottom one and 3 gives null. The pointer
// leads into the stack and holds only until the stack changes.
const std::u16string* GetScriptFrameName(int depth)
{
  ScriptEngine* engine = g_engine.get();
  if (engine == nullptr || depth < 0 || static_cast<size_t>(depth) >= engine->stack.size()) return nullptr;
  return &engine->stack[engine->stack.size() - 1 - depth].name;
}

const std::string* GetScriptFrameLabel(int depth)
{
  ScriptEngine* engine = g_engine.get();
  if (engine == nullptr || depth < 0 || static_cast<size_t>(depth) >= engine->stack.size()) return nullptr;
  return &engine->stack[engine->stack.size() - 1 - depth].label;
}

// Lists the innermost script first; without an engine only the two border lines appear.
void LogScriptCallStack()
{
  debug_log("-- Script call stack");
  if (ScriptEngine* engine = g_engine.get()) {
    for (auto it = engine->stack.rbegin(); it != engine->stack.rend(); ++it)
      debug_log_utf8("%s[%s]:", u16_to_utf8(ScriptDisplayPath(it->name)).c_str(), it->label.c_str());
  }
  debug_log("--");
}
