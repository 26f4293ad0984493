#pragma once
// The keyboard layout of our platform layer: PC scan codes (set 1, with the
// E0 prefix flag), virtual-key codes and SDL scancodes, and key names.
#include <SDL_scancode.h>
#include <cstdint>
#include <string>

namespace platform::keyboard {

// One physical key as the game's key tables see it.
struct key_info {
  uint8_t scan = 0;        // set-1 make code; 0 when the key has none
  bool e0 = false;         // the make code carries the E0 prefix
  uint8_t vk = 0;          // virtual-key code (side-specific for modifiers)
  uint8_t message_vk = 0;  // code a key message carries (generic for modifiers)
};

// The key an SDL scancode stands for; all zero for keys the layout lacks.
key_info from_scancode(SDL_Scancode code);

// Scan code (low byte) with prefix byte (0xE0 or 0xE1 in the second byte) to
// a side-specific virtual-key code; 0 when the layout has no such key.
uint8_t map_scan_to_vk(uint32_t scan_with_prefix);

// The SDL scancode for a scan code and prefix, or SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancode_from_scan(uint8_t scan, bool e0);

// The scancode of a virtual-key code (side-specific), or SDL_SCANCODE_UNKNOWN.
SDL_Scancode scancode_from_vk(uint8_t vk);

// The system's name of a key given as key-message data (scan code in bits
// 16-23, extended flag in bit 24); empty when the key has no name.
std::u16string key_name_text(uint32_t key_data);

// The keyboard's repeat delay index (0-3) and speed index (0-31) as the
// desktop sets them; false when the desktop does not tell.
bool query_repeat_settings(int& delay_index, int& speed_index);

}  // namespace platform::keyboard
