/*
 * Answers whether a key, pad button or mouse button is down, was just pressed or was just
 * released, by comparing the current and previous polls kept in g_input. Held tests read one poll,
 * while pressed and released tests need both. Until g_input exists these tests answer false. The
 * typed-word test works apart from the polls, on the buffer of typed characters.
 */
#include "game_data/keys/key_input.h"

#include "backends/input/di_application.h"
#include "shell/window_proc.h"

#include <cmath>
#include <limits>

namespace tobiro::battle {
namespace {

bool down(std::uint8_t byte) { return (byte & 0x80) != 0; }

// Whether the key or pad button is down now (current) or was at the
// previous poll.
bool key_down(int vk, bool current)
{
  // Key 0 and codes above 255 stop here, before they can index the 256 key states.
  if (vk <= 0 || vk >= 256) return false;
  return down(current ? g_input->keys[vk] : g_input->previous_keys[vk]);
}

bool pad_down(std::uint16_t code, bool current)
{
  const auto c = static_cast<std::int16_t>(code);
  // Pad codes count from 1: code 1 reads entry 0 and code 127 reads entry 126.
  if (c < 1 || c > 127) return false;
  const DIApplication::pad_state& pad = current ? g_input->pad : g_input->previous_pad;
  return down(pad.js.rgbButtons[c - 1]);
}

bool own_down(int device, std::uint16_t code, bool current)
{
  if (device == kPadDevice) return pad_down(code, current);
  return device == kKeyboardDevice && key_down(code, current);
}

// With now false the two polls swap roles, so the same test finds a release: down before, up now.
// Each side of a modifier is judged alone, so pressing the right key while the left is held still
// counts as a press.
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

namespace {

bool button_down(int button, bool current)
{
  if (!g_input || button < 0 || button > 4) return false;
  return down(current ? g_input->mouse.buttons[button] : g_input->previous_mouse.buttons[button]);
}

}  // namespace

bool button_held(int button) { return button_down(button, true); }

bool button_released(int button) { return button_down(button, false) && !button_down(button, true); }

bool button_pressed(int button) { return button_down(button, true) && !button_down(button, false); }

bool pad_held(int index)
{
  if (!g_input || index < 0 || index >= 128) return false;
  return down(g_input->pad.js.rgbButtons[index]);
}

bool binding_held(int kind, std::uint32_t code)
{
  const auto low = static_cast<std::uint8_t>(code & 0xFF);
  if (kind == kKeyboardDevice) return low != 0 && code_held(kKeyboardDevice, low);
  if (kind != kPadDevice) return false;
  // The low byte is read as signed, so 0xFF is -1 and not held, while 1 reads entry 0.
  const auto button = static_cast<std::int8_t>(low);
  return button > 0 && pad_held(button - 1);
}

bool typed_word_matches(const char* word)
{
  if (!word) {
    clear_typed_characters();
    return false;
  }
  // A miss leaves the buffer alone, so later characters can still complete the word.
  if (!typed_characters_end_with(word)) return false;
  clear_typed_characters();
  return true;
}

double next_up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }

}  // namespace tobiro::battle
