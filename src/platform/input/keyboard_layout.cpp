/*
 * Translates keys between SDL scancodes, set-1 PC scan codes and virtual-key codes by searching
 * one constant table, kLayout. Each lookup scans the table from the top and returns the first row
 * that matches. Keys without a row come back as zeros, as SDL_SCANCODE_UNKNOWN or as empty text,
 * not as an error. Key names take two steps: the scan code is turned into an SDL scancode, and SDL
 * supplies the name for that.
 */
#include "platform/input/keyboard_layout.h"

#include "platform/input/virtual_keys.h"

#include <SDL_keyboard.h>
#include <array>

namespace platform::keyboard {
namespace {

// One row per physical key, which serves the lookups in every direction. An SDL scancode, a scan
// code with its e0 flag and a vk each occur in one row only; a duplicate would be hidden behind
// the earlier row.
struct layout_entry {
  SDL_Scancode sdl;
  uint8_t scan;
  // Part of the key's identity, since pairs of keys share a scan byte: 0x48 is keypad 8 without
  // the prefix and the Up arrow with it.
  bool e0;
  uint8_t vk;
  // Differs from vk only for Shift, Control, Alt and the keypad Enter: the left Shift row has
  // LSHIFT in vk and plain SHIFT here. No lookup searches this column.
  uint8_t message_vk;
};

// A US layout with the Japanese conversion keys. Keypad digits always give
// the number-pad codes, as with Num Lock on, so that the keypad steers.
constexpr layout_entry kLayout[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false, vk::ESCAPE, vk::ESCAPE},
    {SDL_SCANCODE_1, 0x02, false, '1', '1'},
    {SDL_SCANCODE_2, 0x03, false, '2', '2'},
    {SDL_SCANCODE_3, 0x04, false, '3', '3'},
    {SDL_SCANCODE_4, 0x05, false, '4', '4'},
    {SDL_SCANCODE_5, 0x06, false, '5', '5'},
    {SDL_SCANCODE_6, 0x07, false, '6', '6'},
    {SDL_SCANCODE_7, 0x08, false, '7', '7'},
    {SDL_SCANCODE_8, 0x09, false, '8', '8'},
    {SDL_SCANCODE_9, 0x0A, false, '9', '9'},
    {SDL_SCANCODE_0, 0x0B, false, '0', '0'},
    {SDL_SCANCODE_MINUS, 0x0C, false, vk::OEM_MINUS, vk::OEM_MINUS},
    {SDL_SCANCODE_EQUALS, 0x0D, false, vk::OEM_PLUS, vk::OEM_PLUS},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false, vk::BACK, vk::BACK},
    {SDL_SCANCODE_TAB, 0x0F, false, vk::TAB, vk::TAB},
    {SDL_SCANCODE_Q, 0x10, false, 'Q', 'Q'},
    {SDL_SCANCODE_W, 0x11, false, 'W', 'W'},
    {SDL_SCANCODE_E, 0x12, false, 'E', 'E'},
    {SDL_SCANCODE_R, 0x13, false, 'R', 'R'},
    {SDL_SCANCODE_T, 0x14, false, 'T', 'T'},
    {SDL_SCANCODE_Y, 0x15, false, 'Y', 'Y'},
    {SDL_SCANCODE_U, 0x16, false, 'U', 'U'},
    {SDL_SCANCODE_I, 0x17, false, 'I', 'I'},
    {SDL_SCANCODE_O, 0x18, false, 'O', 'O'},
    {SDL_SCANCODE_P, 0x19, false, 'P', 'P'},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false, vk::OEM_4, vk::OEM_4},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false, vk::OEM_6, vk::OEM_6},
    {SDL_SCANCODE_RETURN, 0x1C, false, vk::RETURN, vk::RETURN},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true, vk::NUMPAD_RETURN, vk::RETURN},
    {SDL_SCANCODE_LCTRL, 0x1D, false, vk::LCONTROL, vk::CONTROL},
    {SDL_SCANCODE_RCTRL, 0x1D, true, vk::RCONTROL, vk::CONTROL},
    {SDL_SCANCODE_A, 0x1E, false, 'A', 'A'},
    {SDL_SCANCODE_S, 0x1F, false, 'S', 'S'},
    {SDL_SCANCODE_D, 0x20, false, 'D', 'D'},
    {SDL_SCANCODE_F, 0x21, false, 'F', 'F'},
    {SDL_SCANCODE_G, 0x22, false, 'G', 'G'},
    {SDL_SCANCODE_H, 0x23, false, 'H', 'H'},
    {SDL_SCANCODE_J, 0x24, false, 'J', 'J'},
    {SDL_SCANCODE_K, 0x25, false, 'K', 'K'},
    {SDL_SCANCODE_L, 0x26, false, 'L', 'L'},
    {SDL_SCANCODE_SEMICOLON, 0x27, false, vk::OEM_1, vk::OEM_1},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false, vk::OEM_7, vk::OEM_7},
    {SDL_SCANCODE_GRAVE, 0x29, false, vk::OEM_3, vk::OEM_3},
    {SDL_SCANCODE_LSHIFT, 0x2A, false, vk::LSHIFT, vk::SHIFT},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false, vk::OEM_5, vk::OEM_5},
    {SDL_SCANCODE_Z, 0x2C, false, 'Z', 'Z'},
    {SDL_SCANCODE_X, 0x2D, false, 'X', 'X'},
    {SDL_SCANCODE_C, 0x2E, false, 'C', 'C'},
    {SDL_SCANCODE_V, 0x2F, false, 'V', 'V'},
    {SDL_SCANCODE_B, 0x30, false, 'B', 'B'},
    {SDL_SCANCODE_N, 0x31, false, 'N', 'N'},
    {SDL_SCANCODE_M, 0x32, false, 'M', 'M'},
    {SDL_SCANCODE_COMMA, 0x33, false, vk::OEM_COMMA, vk::OEM_COMMA},
    {SDL_SCANCODE_PERIOD, 0x34, false, vk::OEM_PERIOD, vk::OEM_PERIOD},
    {SDL_SCANCODE_SLASH, 0x35, false, vk::OEM_2, vk::OEM_2},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true, vk::DIVIDE, vk::DIVIDE},
    {SDL_SCANCODE_RSHIFT, 0x36, false, vk::RSHIFT, vk::SHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false, vk::MULTIPLY, vk::MULTIPLY},
    {SDL_SCANCODE_PRINTSCREEN, 0x37, true, vk::SNAPSHOT, vk::SNAPSHOT},
    {SDL_SCANCODE_LALT, 0x38, false, vk::LMENU, vk::MENU},
    {SDL_SCANCODE_RALT, 0x38, true, vk::RMENU, vk::MENU},
    {SDL_SCANCODE_SPACE, 0x39, false, vk::SPACE, vk::SPACE},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false, vk::CAPITAL, vk::CAPITAL},
    {SDL_SCANCODE_F1, 0x3B, false, 0x70, 0x70},
    {SDL_SCANCODE_F2, 0x3C, false, 0x71, 0x71},
    {SDL_SCANCODE_F3, 0x3D, false, 0x72, 0x72},
    {SDL_SCANCODE_F4, 0x3E, false, 0x73, 0x73},
    {SDL_SCANCODE_F5, 0x3F, false, 0x74, 0x74},
    {SDL_SCANCODE_F6, 0x40, false, 0x75, 0x75},
    {SDL_SCANCODE_F7, 0x41, false, 0x76, 0x76},
    {SDL_SCANCODE_F8, 0x42, false, 0x77, 0x77},
    {SDL_SCANCODE_F9, 0x43, false, 0x78, 0x78},
    {SDL_SCANCODE_F10, 0x44, false, 0x79, 0x79},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, true, vk::NUMLOCK, vk::NUMLOCK},
    {SDL_SCANCODE_PAUSE, 0x45, false, vk::PAUSE, vk::PAUSE},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, false, vk::SCROLL, vk::SCROLL},
    {SDL_SCANCODE_KP_7, 0x47, false, vk::NUMPAD7, vk::NUMPAD7},
    {SDL_SCANCODE_HOME, 0x47, true, vk::HOME, vk::HOME},
    {SDL_SCANCODE_KP_8, 0x48, false, vk::NUMPAD8, vk::NUMPAD8},
    {SDL_SCANCODE_UP, 0x48, true, vk::UP, vk::UP},
    {SDL_SCANCODE_KP_9, 0x49, false, vk::NUMPAD9, vk::NUMPAD9},
    {SDL_SCANCODE_PAGEUP, 0x49, true, vk::PRIOR, vk::PRIOR},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false, vk::SUBTRACT, vk::SUBTRACT},
    {SDL_SCANCODE_KP_4, 0x4B, false, vk::NUMPAD4, vk::NUMPAD4},
    {SDL_SCANCODE_LEFT, 0x4B, true, vk::LEFT, vk::LEFT},
    {SDL_SCANCODE_KP_5, 0x4C, false, vk::NUMPAD5, vk::NUMPAD5},
    {SDL_SCANCODE_KP_6, 0x4D, false, vk::NUMPAD6, vk::NUMPAD6},
    {SDL_SCANCODE_RIGHT, 0x4D, true, vk::RIGHT, vk::RIGHT},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false, vk::ADD, vk::ADD},
    {SDL_SCANCODE_KP_1, 0x4F, false, vk::NUMPAD1, vk::NUMPAD1},
    {SDL_SCANCODE_END, 0x4F, true, vk::END, vk::END},
    {SDL_SCANCODE_KP_2, 0x50, false, vk::NUMPAD2, vk::NUMPAD2},
    {SDL_SCANCODE_DOWN, 0x50, true, vk::DOWN, vk::DOWN},
    {SDL_SCANCODE_KP_3, 0x51, false, vk::NUMPAD3, vk::NUMPAD3},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true, vk::NEXT, vk::NEXT},
    {SDL_SCANCODE_KP_0, 0x52, false, vk::NUMPAD0, vk::NUMPAD0},
    {SDL_SCANCODE_INSERT, 0x52, true, vk::INSERT, vk::INSERT},
    {SDL_SCANCODE_KP_PERIOD, 0x53, false, vk::DECIMAL, vk::DECIMAL},
    {SDL_SCANCODE_DELETE, 0x53, true, vk::DELETE_, vk::DELETE_},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false, vk::OEM_102, vk::OEM_102},
    {SDL_SCANCODE_F11, 0x57, false, 0x7A, 0x7A},
    {SDL_SCANCODE_F12, 0x58, false, 0x7B, 0x7B},
    {SDL_SCANCODE_LGUI, 0x5B, true, vk::LWIN, vk::LWIN},
    {SDL_SCANCODE_RGUI, 0x5C, true, vk::RWIN, vk::RWIN},
    {SDL_SCANCODE_APPLICATION, 0x5D, true, vk::APPS, vk::APPS},
    {SDL_SCANCODE_LANG3, 0x70, false, vk::KANA, vk::KANA},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79, false, vk::CONVERT, vk::CONVERT},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B, false, vk::NONCONVERT, vk::NONCONVERT},
};

// Both scan-code lookups go through here. The pointer leads into the constant table, so it stays
// valid for the whole run; null means that no row has this scan byte and flag, and callers must
// test for it.
const layout_entry* find_by_scan(uint8_t scan, bool e0)
{
  for (const auto& entry : kLayout)
    if (entry.scan == scan && entry.e0 == e0) return &entry;
  return nullptr;
}

}  // namespace

key_info from_scancode(SDL_Scancode code)
{
  for (const auto& entry : kLayout)
    if (entry.sdl == code) return {entry.scan, entry.e0, entry.vk, entry.message_vk};
  // No row uses scan code 0 or virtual-key code 0, so a zero in either field is enough to
  // recognise a key without a row.
  return {};
}

uint8_t map_scan_to_vk(uint32_t scan_with_prefix)
{
  const uint32_t prefix = (scan_with_prefix >> 8) & 0xFF;
  // The table knows only plain and E0 codes. Without this test 0xE11D would be looked up as plain
  // 0x1D and come out as left Control.
  if (prefix != 0 && prefix != 0xE0) return 0;
  // 0xE038 splits into prefix 0xE0 and scan 0x38 and finds right Alt; 0x0038 finds left Alt.
  const layout_entry* entry = find_by_scan(scan_with_prefix & 0xFF, prefix == 0xE0);
  if (!entry) return 0;
  // The system reports the keypad Enter as Return; the key tables tell it apart.
  return entry->vk == vk::NUMPAD_RETURN ? vk::RETURN : entry->vk;
}

SDL_Scancode scancode_from_scan(uint8_t scan, bool e0)
{
  const layout_entry* entry = find_by_scan(scan, e0);
  return entry ? entry->sdl : SDL_SCANCODE_UNKNOWN;
}

SDL_Scancode scancode_from_vk(uint8_t code)
{
  // Generic codes find nothing: vk::SHIFT stands only in message_vk, while vk::LSHIFT finds the
  // left key. vk::RETURN finds the main Enter key and vk::NUMPAD_RETURN the keypad one, so a
  // keypad Enter that went through map_scan_to_vk first ends up as the main key here.
  for (const auto& entry : kLayout)
    if (entry.vk == code) return entry.sdl;
  return SDL_SCANCODE_UNKNOWN;
}

std::u16string key_name_text(uint32_t key_data)
{
  // For key data 0x01480000 the scan byte is 0x48 and bit 24 is set, which gives the Up arrow;
  // 0x00480000 gives keypad 8. The low 16 bits play no part.
  const SDL_Scancode code = scancode_from_scan((key_data >> 16) & 0xFF, (key_data >> 24) & 1);
  if (code == SDL_SCANCODE_UNKNOWN) return {};
  const char* name = SDL_GetScancodeName(code);
  // Scancode names are plain ASCII.
  std::u16string text;
  // A null name gives empty text. The cast keeps a char above 0x7F from being sign-extended when
  // it is widened to char16_t.
  for (const char* p = name; p && *p; ++p) text.push_back(static_cast<unsigned char>(*p));
  return text;
}

// Leaves both outputs untouched, so the caller must bring its own delay and speed.
bool query_repeat_settings(int&, int&)
{
  // Neither SDL nor the desktop offers the repeat settings portably.
  return false;
}

}  // namespace platform::keyboard
