#pragma once
// Window messages: what the window delivers to the window procedure, with
// the message numbers the game's handlers are written against.
#include <cstdint>

namespace platform {

struct window_message {
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_INPUTLANGCHANGE = 0x0051;
constexpr uint32_t WM_INPUT = 0x00FF;
constexpr uint32_t WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_XBUTTONDOWN = 0x020B, WM_XBUTTONUP = 0x020C, WM_XBUTTONDBLCLK = 0x020D;

constexpr uint32_t WA_INACTIVE = 0, WA_ACTIVE = 1;

// Mouse-key flags of mouse messages.
constexpr uint32_t MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08;
constexpr uint32_t MK_MBUTTON = 0x10, MK_XBUTTON1 = 0x20, MK_XBUTTON2 = 0x40;

constexpr intptr_t make_lparam(int low, int high)
{
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
constexpr int16_t low_word(intptr_t value) { return static_cast<int16_t>(value & 0xFFFF); }
constexpr int16_t high_word(intptr_t value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

}  // namespace platform
