#pragma once
// The host of the script engine: one scenario process per script frame.

#include <cstdint>
#include <string>

#include "shell/process.h"

struct ScriptEngine;

// The scenario process "Script", one per script frame: the frame's input,
// waits and script step, the scene, and the window-message hook.
class CScriptProcess : public CProcess {
 public:
  CScriptProcess();

  // Always 1.
  int32_t Update(double step) override;
  void Draw() override;
  int32_t OnMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam) override;

  std::string cancelLabel;  // UTF-8; the label a cancel input jumps to
  uint8_t cancelInput = 0;  // set when a cancel input arrived
};

int32_t OnScriptHostEvent(ScriptEngine* engine, int32_t event, int32_t argument, uint32_t user);

// The engine, made when there is none, with the scenario process as its
// host and the script API's globals.
void EnsureHostedScriptEngine();

namespace tobiro {
// Registers the utility globals and, once per state, the script package's
// camp and valet globals; false without an engine.
bool bind_to_global_for_lua();
}  // namespace tobiro
