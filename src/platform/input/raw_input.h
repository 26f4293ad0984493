#pragma once
// Raw input: device reports delivered with WM_INPUT. The message's lparam is
// a handle that `get_raw_input_data` turns back into the report while it is
// recent (the last 256 reports are kept).
#include <cstdint>

namespace platform::raw_input {

constexpr uint32_t RIM_TYPEMOUSE = 0, RIM_TYPEKEYBOARD = 1;
constexpr uint16_t USAGE_PAGE_GENERIC = 1, USAGE_MOUSE = 2, USAGE_KEYBOARD = 6;

// Keyboard report flags.
constexpr uint16_t RI_KEY_BREAK = 1, RI_KEY_E0 = 2, RI_KEY_E1 = 4;
// Mouse report button flags.
constexpr uint16_t RI_MOUSE_LEFT_DOWN = 0x1, RI_MOUSE_LEFT_UP = 0x2;
constexpr uint16_t RI_MOUSE_RIGHT_DOWN = 0x4, RI_MOUSE_RIGHT_UP = 0x8;
constexpr uint16_t RI_MOUSE_MIDDLE_DOWN = 0x10, RI_MOUSE_MIDDLE_UP = 0x20;
constexpr uint16_t RI_MOUSE_BUTTON4_DOWN = 0x40, RI_MOUSE_BUTTON4_UP = 0x80;
constexpr uint16_t RI_MOUSE_BUTTON5_DOWN = 0x100, RI_MOUSE_BUTTON5_UP = 0x200;
constexpr uint16_t RI_MOUSE_WHEEL = 0x400;

// The smallest sizes of whole mouse and keyboard reports.
constexpr uint32_t MOUSE_REPORT_SIZE = 40, KEYBOARD_REPORT_SIZE = 32;

struct report {
  uint32_t type = RIM_TYPEMOUSE;
  uint32_t size = 0;
  struct {
    int32_t last_x = 0, last_y = 0;
    uint16_t button_flags = 0;
    int16_t button_data = 0;
  } mouse;
  struct {
    uint16_t make_code = 0, flags = 0, vkey = 0;
  } keyboard;
};

// Registration of a device usage for raw reports; false when refused.
bool register_device(uint16_t usage_page, uint16_t usage);
void unregister_device(uint16_t usage_page, uint16_t usage);
bool is_registered(uint16_t usage);

// Stores a report and returns the handle for WM_INPUT's lparam.
intptr_t post(const report& r);
// The report of a handle; false when the handle is unknown or too old.
bool get_data(intptr_t handle, report& out);

}  // namespace platform::raw_input
