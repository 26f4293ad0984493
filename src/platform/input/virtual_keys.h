#pragma once
// Virtual-key codes as the game's key tables and key configuration use them.
// A code is one byte; 0 and 255 mean "no key".

namespace vk {
constexpr int LBUTTON = 0x01, RBUTTON = 0x02, CANCEL = 0x03, MBUTTON = 0x04;
constexpr int XBUTTON1 = 0x05, XBUTTON2 = 0x06;
constexpr int BACK = 0x08, TAB = 0x09, RETURN = 0x0D;
constexpr int SHIFT = 0x10, CONTROL = 0x11, MENU = 0x12, PAUSE = 0x13, CAPITAL = 0x14, KANA = 0x15;
constexpr int CONVERT = 0x1C, NONCONVERT = 0x1D, ESCAPE = 0x1B, SPACE = 0x20;
constexpr int PRIOR = 0x21, NEXT = 0x22, END = 0x23, HOME = 0x24;
constexpr int LEFT = 0x25, UP = 0x26, RIGHT = 0x27, DOWN = 0x28;
constexpr int SNAPSHOT = 0x2C, INSERT = 0x2D, DELETE_ = 0x2E;
constexpr int LWIN = 0x5B, RWIN = 0x5C, APPS = 0x5D;
constexpr int NUMPAD0 = 0x60, NUMPAD1 = 0x61, NUMPAD2 = 0x62, NUMPAD3 = 0x63, NUMPAD4 = 0x64;
constexpr int NUMPAD5 = 0x65, NUMPAD6 = 0x66, NUMPAD7 = 0x67, NUMPAD8 = 0x68, NUMPAD9 = 0x69;
constexpr int MULTIPLY = 0x6A, ADD = 0x6B, SUBTRACT = 0x6D, DECIMAL = 0x6E, DIVIDE = 0x6F;
constexpr int F1 = 0x70, F10 = 0x79, F12 = 0x7B;
constexpr int NUMLOCK = 0x90, SCROLL = 0x91;
constexpr int LSHIFT = 0xA0, RSHIFT = 0xA1, LCONTROL = 0xA2, RCONTROL = 0xA3, LMENU = 0xA4, RMENU = 0xA5;
constexpr int OEM_1 = 0xBA, OEM_PLUS = 0xBB, OEM_COMMA = 0xBC, OEM_MINUS = 0xBD, OEM_PERIOD = 0xBE;
constexpr int OEM_2 = 0xBF, OEM_3 = 0xC0, OEM_4 = 0xDB, OEM_5 = 0xDC, OEM_6 = 0xDD, OEM_7 = 0xDE;
constexpr int OEM_102 = 0xE2;
// Not a system code: the game's own code for the keypad Enter key, so that it
// can be bound apart from the main Return key.
constexpr int NUMPAD_RETURN = 0xC3;
}  // namespace vk
