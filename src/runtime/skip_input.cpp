/*
 * Polls the key and pad state held in g_input to tell whether skipping is wanted; without g_input,
 * keys and buttons read as up. The script variant ignores the binding stack and uses the default
 * keys.
 */
#include "runtime/skip_input.h"

#include "backends/input/di_application.h"
#include "platform/input/virtual_keys.h"
#include "runtime/scenario_services.h"
#include "shell/process.h"

namespace tobiro::core {
namespace {

bool key_down(int code) { return g_input && code > 0 && code < 256 && (g_input->keys[code] & 0x80); }

bool pad_down(int index) { return g_input && index >= 0 && index < 128 && (g_input->pad.js.rgbButtons[index] & 0x80); }

bool control_or_pad_skip()
{
  if (key_down(vk::LCONTROL) || key_down(vk::RCONTROL)) return true;
  return pad_down(1) && DIApplication::GetTriggers() == 0;
}

}  // namespace

bool skip_input_state()
{
  // A null binding on top also selects the defaults; entries below it are not consulted.
  if (key_binding_stack.empty() || !key_binding_stack.back().second) return control_or_pad_skip();
  const key_binding_t& b = *key_binding_stack.back().second;
  if (b.key != 0) {
    if (key_down(b.key)) return true;
    const int twin = other_side_key(b.key);
    if (twin != 0 && twin < 256 && key_down(twin)) return true;
  }
  // Bindings count buttons from 1, so button 2 reads index 1.
  if (b.button != 0 && b.button - 1 < 128 && pad_down(b.button - 1)) return DIApplication::GetTriggers() == 0;
  return false;
}

bool skip_input_for_script()
{
  if (control_or_pad_skip()) return true;
  return scenario_engine()->effect_skip() && CProcess::IsTop("Script");
}

}  // namespace tobiro::core
