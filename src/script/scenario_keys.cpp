/*
 * Answers questions about keys, mouse and pad from the two frames kept in g_input: a press is bit
 * 0x80 set now and clear in the frame before, a hold looks at the current frame alone.
 */
#include "script/scenario_keys.h"

#include <algorithm>

#include "backends/input/di_application.h"
#include "platform/input/virtual_keys.h"
#include "foundation/registry.h"

namespace {

constexpr int kDefaultAxisRange = 1000;

}  // namespace

bool Pressed(int vk) { return g_input && (g_input->keys[vk] & 0x80) && !(g_input->previous_keys[vk] & 0x80); }
bool Down(int vk) { return g_input && (g_input->keys[vk] & 0x80); }
bool MousePressed(int button)
{
  return g_input && (g_input->mouse.buttons[button] & 0x80) && !(g_input->previous_mouse.buttons[button] & 0x80);
}
bool MouseDown(int button) { return g_input && (g_input->mouse.buttons[button] & 0x80); }
bool PadPressed(int button)
{
  return g_input && (g_input->pad.js.rgbButtons[button] & 0x80) &&
         !(g_input->previous_pad.js.rgbButtons[button] & 0x80);
}
bool PadDown(int button) { return g_input && (g_input->pad.js.rgbButtons[button] & 0x80); }
bool MouseMoved() { return g_input && g_input->mouse.dx != 0 && g_input->mouse.dy != 0; }
bool DirectionFired()
{
  if (!g_input) return false;
  // A negative timer marks a key or stick direction that fires this frame.
  for (int key : {vk::LEFT, vk::UP, vk::RIGHT, vk::DOWN, vk::NUMPAD2, vk::NUMPAD4, vk::NUMPAD6, vk::NUMPAD8})
    if (g_input->key_timers[key] < 0) return true;
  return std::any_of(std::begin(g_input->stick_timers), std::end(g_input->stick_timers),
                     [](double timer) { return timer < 0; });
}
bool KeyAssignment(std::int32_t entry)
{
  const DWORD code = GetKeyCustom(entry);
  // A code above 255 must not reach Pressed, which indexes the key arrays unchecked.
  return code <= 255 && Pressed(static_cast<int>(code));
}
std::int32_t StickThreshold()
{
  const std::int32_t range = g_input && g_input->range_max > 0 ? g_input->range_max : kDefaultAxisRange;
  // The default range of 1000 gives 900. A range of 1 would give 0 by integer division, and a
  // centred stick would then pass the threshold in both directions.
  return std::max(1, range * 9 / 10);
}
std::int32_t StickX() { return g_input ? g_input->pad.js.lX : 0; }
std::int32_t StickY() { return g_input ? g_input->pad.js.lY : 0; }
