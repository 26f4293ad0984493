// Message numbers that message objects and window procedures share.
#pragma once

#include "platform/win_types.h"

inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
// The new client size comes in lparam, width in the low word and height in the high word; wparam
// holds a SIZE_ value.
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// Ends a message loop and is not meant for a window procedure.
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_ACTIVATEAPP = 0x001C;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_ENTERMENULOOP = 0x0211, WM_EXITMENULOOP = 0x0212;
inline constexpr UINT WM_TIMER = 0x0113;
// First number free for a program's own messages; system messages stay below it.
inline constexpr UINT WM_USER = 0x0400;

// Window activation and input.
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_INPUTLANGCHANGE = 0x0051;
inline constexpr UINT WM_INPUT = 0x00FF;
inline constexpr UINT WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207, WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209;
// The wheel's movement is the signed high word of wparam, and the position is in screen
// coordinates, unlike the button messages.
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;
inline constexpr UINT WM_XBUTTONDOWN = 0x020B, WM_XBUTTONUP = 0x020C, WM_XBUTTONDBLCLK = 0x020D;

// Found in the low word of WM_ACTIVATE's wparam.
inline constexpr UINT WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
inline constexpr UINT SIZE_RESTORED = 0, SIZE_MINIMIZED = 1;

// Mouse-key flags of mouse messages.
inline constexpr UINT MK_LBUTTON = 0x01, MK_RBUTTON = 0x02, MK_SHIFT = 0x04, MK_CONTROL = 0x08;
// Flags combine as bits: left button with Shift is 0x05.
inline constexpr UINT MK_MBUTTON = 0x10, MK_XBUTTON1 = 0x20, MK_XBUTTON2 = 0x40;
