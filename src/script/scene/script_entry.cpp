#include "script/scene/script_entry.h"

#include "script/scene/scenario_reset.h"
#include "script/scenario_input.h"
#include "script/script_engine.h"
#include "script/script_host.h"
#include "script/script_paths.h"

namespace {

// The path asked for, or the top frame's when none (or an empty one) is
// given, as a battle's script event without a script of its own; false
// without either.
bool EntryPath(const std::u16string* path, std::u16string& out)
{
  EnsureHostedScriptEngine();
  ResetWheel();
  if (path != nullptr && !path->empty()) {
    out = *path;
    return true;
  }
  ScriptEngine* engine = CurrentScriptEngine();
  if (engine == nullptr || engine->stack.empty() || engine->stack.back().path.empty()) return false;
  out = engine->stack.back().path;
  return true;
}

}  // namespace

bool ExecScriptEntry(const std::u16string* path, std::string_view label)
{
  std::u16string target;
  return EntryPath(path, target) && ExecScript(target, label);
}

bool CallScriptEntry(const std::u16string* path, std::string_view label)
{
  std::u16string target;
  return EntryPath(path, target) && CallScript(target, label, u": CallScript:");
}

bool RestartScript()
{
  ScenarioInput().restart_request = 0;
  ResetScenario();
  return ExecScript(ScriptResourcePath(u"trial"), "restart");
}

bool ExecStartScript()
{
  std::u16string path = ScriptResourcePath(u"trial");
  return ExecScriptEntry(&path, "top");
}
