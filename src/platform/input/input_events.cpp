/*
 * Translates SDL events into window messages and answers questions about which keys and buttons
 * are down. translate_event dispatches on the event type, appending to the caller's list a raw
 * input report where the device is registered for one, then the ordinary message. Key events also
 * update keys_held, which async_key_state reads for keyboard keys, while mouse buttons come from
 * SDL's current state. mouse_key_flags combines both for the mouse messages, so key events must
 * pass through translate_event in order for Shift and Control to be right there.
 */
#include "platform/input/input_events.h"

#include "platform/active_window.h"
#include "platform/input/keyboard_layout.h"
#include "platform/input/raw_input.h"
#include "platform/input/virtual_keys.h"

#include <SDL_keyboard.h>
#include <SDL_mouse.h>
#include <SDL_video.h>

namespace platform::input {
namespace {

// The keys held as the event stream told them. SDL's own table follows the
// device's events only; this one follows every key event the game took in,
// so the state a resync reads agrees with the messages it already had.
bool keys_held[SDL_NUM_SCANCODES] = {};

namespace raw = platform::raw_input;

// The message's last field carries what raw::post returns for the report, and the middle one stays
// 0.
void post_raw(const raw::report& r, std::vector<window_message>& out) { out.push_back({WM_INPUT, 0, raw::post(r)}); }

// Builds the key message's data word from the scan code and flags: scan code 0x1E gives 0x001E0001
// when pressed and 0xC01E0001 when released. Keys without a virtual-key code produce nothing.
void translate_key(const SDL_KeyboardEvent& key, std::vector<window_message>& out)
{
  const keyboard::key_info info = keyboard::from_scancode(key.keysym.scancode);
  if (info.message_vk == 0) return;
  const bool down = key.state == SDL_PRESSED;
  // Auto-repeat yields further key messages below but no further raw reports.
  if (raw::is_registered(raw::USAGE_KEYBOARD) && !key.repeat) {
    raw::report r;
    r.type = raw::RIM_TYPEKEYBOARD;
    r.size = raw::KEYBOARD_REPORT_SIZE;
    r.keyboard.make_code = info.scan;
    r.keyboard.flags = static_cast<uint16_t>((down ? 0 : raw::RI_KEY_BREAK) | (info.e0 ? raw::RI_KEY_E0 : 0));
    r.keyboard.vkey = info.message_vk;
    post_raw(r, out);
  }
  uint32_t data = 1u | (uint32_t{info.scan} << 16) | (info.e0 ? 1u << 24 : 0u);
  // Bit 30 says the key was down before this message, which holds for a repeat and for any
  // release; bit 31 marks the release itself.
  if (key.repeat || !down) data |= 1u << 30;
  if (!down) data |= 1u << 31;
  // Alt's own key is tested besides the modifier state, so its messages count as system keys
  // whatever the modifiers say at that moment. F10 is a system key too, but does not set bit 29 by
  // itself.
  const bool alt_held = (key.keysym.mod & KMOD_ALT) != 0 || info.message_vk == vk::MENU;
  const bool system_key = alt_held || info.message_vk == vk::F10;
  if (alt_held) data |= 1u << 29;
  const uint32_t message = system_key ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
  out.push_back({message, info.message_vk, static_cast<intptr_t>(data)});
}

void translate_text(const SDL_TextInputEvent& text, std::vector<window_message>& out)
{
  // UTF-8 to UTF-16 code units, one WM_CHAR each.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.text);
  while (*p) {
    uint32_t cp = *p;
    int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
    // Strips the length bits of the lead byte. For C3 A9, extra is 1 and 0xC3 becomes 3; the next
    // byte then gives (3 << 6) | 0x29 = 0xE9.
    if (extra) cp &= 0x3F >> extra;
    ++p;
    // The terminating zero is not a continuation byte, so a sequence cut short cannot run past the
    // end of the text.
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) cp = (cp << 6) | (*p & 0x3F);
    // An incomplete sequence is dropped, and decoding resumes at the byte that broke it.
    if (extra) continue;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back({WM_CHAR, 0xD800 + (cp >> 10), 1});
      out.push_back({WM_CHAR, 0xDC00 + (cp & 0x3FF), 1});
    } else {
      out.push_back({WM_CHAR, cp, 1});
    }
  }
}

// Maps a button to its raw flags and messages. The two extra buttons share one message pair and
// are told apart by 1 or 2 in the high word; for the others that word is 0. Buttons outside the
// table are ignored.
void translate_button(const SDL_MouseButtonEvent& button, std::vector<window_message>& out)
{
  const bool down = button.state == SDL_PRESSED;
  struct mapping {
    uint16_t raw_down, raw_up;
    uint32_t message_down, message_up;
    uintptr_t xbutton;
  };
  mapping m{};
  switch (button.button) {
    case SDL_BUTTON_LEFT:
      m = {raw::RI_MOUSE_LEFT_DOWN, raw::RI_MOUSE_LEFT_UP, WM_LBUTTONDOWN, WM_LBUTTONUP, 0};
      break;
    case SDL_BUTTON_RIGHT:
      m = {raw::RI_MOUSE_RIGHT_DOWN, raw::RI_MOUSE_RIGHT_UP, WM_RBUTTONDOWN, WM_RBUTTONUP, 0};
      break;
    case SDL_BUTTON_MIDDLE:
      m = {raw::RI_MOUSE_MIDDLE_DOWN, raw::RI_MOUSE_MIDDLE_UP, WM_MBUTTONDOWN, WM_MBUTTONUP, 0};
      break;
    case SDL_BUTTON_X1:
      m = {raw::RI_MOUSE_BUTTON4_DOWN, raw::RI_MOUSE_BUTTON4_UP, WM_XBUTTONDOWN, WM_XBUTTONUP, 1};
      break;
    case SDL_BUTTON_X2:
      m = {raw::RI_MOUSE_BUTTON5_DOWN, raw::RI_MOUSE_BUTTON5_UP, WM_XBUTTONDOWN, WM_XBUTTONUP, 2};
      break;
    default:
      return;
  }
  if (raw::is_registered(raw::USAGE_MOUSE)) {
    raw::report r;
    r.type = raw::RIM_TYPEMOUSE;
    r.size = raw::MOUSE_REPORT_SIZE;
    r.mouse.button_flags = down ? m.raw_down : m.raw_up;
    post_raw(r, out);
  }
  out.push_back(
      {down ? m.message_down : m.message_up, (m.xbutton << 16) | mouse_key_flags(), make_lparam(button.x, button.y)});
}

}  // namespace

void translate_event(const SDL_Event& event, std::vector<window_message>& out)
{
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Recorded before translation, and also for keys that translate_key drops. The bound keeps
      // the index inside the table.
      if (event.key.keysym.scancode < SDL_NUM_SCANCODES)
        keys_held[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
      translate_key(event.key, out);
      break;
    case SDL_TEXTINPUT:
      translate_text(event.text, out);
      break;
    case SDL_MOUSEMOTION:
      if (raw::is_registered(raw::USAGE_MOUSE)) {
        raw::report r;
        r.type = raw::RIM_TYPEMOUSE;
        r.size = raw::MOUSE_REPORT_SIZE;
        // The raw report carries the relative movement, the window message below the position in
        // the window.
        r.mouse.last_x = event.motion.xrel;
        r.mouse.last_y = event.motion.yrel;
        post_raw(r, out);
      }
      out.push_back({WM_MOUSEMOVE, mouse_key_flags(), make_lparam(event.motion.x, event.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      translate_button(event.button, out);
      break;
    case SDL_MOUSEWHEEL: {
      // One wheel step counts 120. A flipped wheel reports the opposite sign, so y = -1 becomes
      // +120 there.
      const int delta = (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) * 120;
      // A purely horizontal scroll has y = 0 and sends nothing.
      if (delta == 0) break;
      if (raw::is_registered(raw::USAGE_MOUSE)) {
        raw::report r;
        r.type = raw::RIM_TYPEMOUSE;
        r.size = raw::MOUSE_REPORT_SIZE;
        r.mouse.button_flags = raw::RI_MOUSE_WHEEL;
        r.mouse.button_data = static_cast<int16_t>(delta);
        post_raw(r, out);
      }
      int x = 0, y = 0;
      // WM_MOUSEWHEEL takes screen coordinates, unlike the move and button messages.
      SDL_GetGlobalMouseState(&x, &y);
      // Going through uint16_t keeps a negative delta within its 16 bits: -120 becomes 0xFF88
      // instead of filling the bits above with ones.
      out.push_back({WM_MOUSEWHEEL, (static_cast<uintptr_t>(static_cast<uint16_t>(delta)) << 16) | mouse_key_flags(),
                     make_lparam(x, y)});
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        // The active window changes before the messages are queued, so it is already current when
        // they are handled.
        set_active_window(SDL_GetWindowFromID(event.window.windowID));
        // A button held while the focus arrives is the click that activated.
        const bool by_click = SDL_GetMouseState(nullptr, nullptr) != 0;
        out.push_back({WM_ACTIVATE, by_click ? WA_CLICKACTIVE : WA_ACTIVE, 0});
        out.push_back({WM_ACTIVATEAPP, 1, 0});
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        set_active_window(nullptr);
        out.push_back({WM_ACTIVATE, WA_INACTIVE, 0});
        out.push_back({WM_ACTIVATEAPP, 0, 0});
      }
      break;
    default:
      break;
  }
}

int16_t async_key_state(int code)
{
  const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
  // As int16_t, 0x8000 is negative, so both a sign test and a non-zero test see a pressed key. No
  // lower bit is ever set.
  auto pressed = [](bool down) { return static_cast<int16_t>(down ? 0x8000 : 0); };
  switch (code) {
    case vk::LBUTTON:
      return pressed(buttons & SDL_BUTTON_LMASK);
    case vk::RBUTTON:
      return pressed(buttons & SDL_BUTTON_RMASK);
    case vk::MBUTTON:
      return pressed(buttons & SDL_BUTTON_MMASK);
    case vk::XBUTTON1:
      return pressed(buttons & SDL_BUTTON_X1MASK);
    case vk::XBUTTON2:
      return pressed(buttons & SDL_BUTTON_X2MASK);
    default:
      break;
  }
  auto key_down = [](int side_code) {
    const SDL_Scancode sc = keyboard::scancode_from_vk(static_cast<uint8_t>(side_code));
    // A code with no matching scancode reads as up, without touching the table.
    return sc != SDL_SCANCODE_UNKNOWN && keys_held[sc];
  };
  // The side-neutral codes have no key of their own and count as down when either side is held.
  switch (code) {
    case vk::SHIFT:
      return pressed(key_down(vk::LSHIFT) || key_down(vk::RSHIFT));
    case vk::CONTROL:
      return pressed(key_down(vk::LCONTROL) || key_down(vk::RCONTROL));
    case vk::MENU:
      return pressed(key_down(vk::LMENU) || key_down(vk::RMENU));
    default:
      // The range test must precede key_down, which narrows to eight bits: 0x141 would otherwise
      // be looked up as 0x41.
      return pressed(code > 0 && code < 256 && key_down(code));
  }
}

uint32_t mouse_key_flags()
{
  uint32_t flags = 0;
  if (async_key_state(vk::LBUTTON)) flags |= MK_LBUTTON;
  if (async_key_state(vk::RBUTTON)) flags |= MK_RBUTTON;
  if (async_key_state(vk::SHIFT)) flags |= MK_SHIFT;
  if (async_key_state(vk::CONTROL)) flags |= MK_CONTROL;
  if (async_key_state(vk::MBUTTON)) flags |= MK_MBUTTON;
  if (async_key_state(vk::XBUTTON1)) flags |= MK_XBUTTON1;
  if (async_key_state(vk::XBUTTON2)) flags |= MK_XBUTTON2;
  return flags;
}

int swap_mouse_buttons() { return 0; }

// A fixed answer; no device is queried.
bool mouse_has_wheel() { return true; }

}  // namespace platform::input
