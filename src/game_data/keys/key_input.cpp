#include "game_data/keys/key_input.h"

#include "backends/input/di_application.h"

namespace tobiro::battle {
namespace {

bool down(std::uint8_t byte) { return (byte & 0x80) != 0; }

// Whether the key or pad button is down now (current) or was at the
// previous poll.
bool key_down(int vk, bool current)
{
  if (vk <= 0 || vk >= 256) return false;
  return down(current ? g_input->keys[vk] : g_input->previous_keys[vk]);
}

bool pad_down(std::uint16_t code, bool current)
{
  const auto c = static_cast<std::int16_t>(code);
  if (c < 1 || c > 127) return false;
  const DIApplication::pad_state& pad = current ? g_input->pad : g_input->previous_pad;
  return down(pad.js.rgbButtons[c - 1]);
}

bool own_down(int device, std::uint16_t code, bool current)
{
  if (device == kPadDevice) return pad_down(code, current);
  return device == kKeyboardDevice && key_down(code, current);
}

bool edge(int device, std::uint16_t code, bool now)
{
  if (!g_input) return false;
  if (own_down(device, code, now) && !own_down(device, code, !now)) return true;
  if (device != kKeyboardDevice) return false;
  const int other = other_side_key(code);
  return key_down(other, now) && !key_down(other, !now);
}

}  // namespace

bool code_held(int device, std::uint16_t code) { return code_down(device, code, true); }

bool code_down(int device, std::uint16_t code, bool current)
{
  if (!g_input) return false;
  if (own_down(device, code, current)) return true;
  return device == kKeyboardDevice && code != 0 && key_down(other_side_key(code), current);
}

bool code_pressed(int device, std::uint16_t code) { return code != 0 && edge(device, code, true); }

bool code_released(int device, std::uint16_t code) { return code != 0 && edge(device, code, false); }

}  // namespace tobiro::battle
