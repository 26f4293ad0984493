/*
 * Runs a script from a label once the hosted engine is ensured; a null path means the script on
 * top of the engine's stack.
 */
#include "script/script_entry.h"

#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_paths.h"

bool ExecScriptEntry(const std::u16string* path, std::string_view label)
{
  EnsureScriptEngine(OnScriptHostEvent, tobiro::bind_to_global_for_lua);
  if (path == nullptr) {
    ScriptEngine* engine = CurrentScriptEngine();
    if (engine->stack.empty() || engine->stack.back().path.empty())
      return false;
    // Copied, so the path outlives changes to the stack while the script runs.
    std::u16string top = engine->stack.back().path;
    return ExecScript(top, label);
  }
  return ExecScript(*path, label);
}

bool ExecStartScript()
{
  std::u16string path = ScriptResourcePath(u"trial");
  return ExecScriptEntry(&path, "top");
}
