#pragma once
// Modal message boxes. With a display they are GTK dialogs; headless (no
// display, or the offscreen video driver) the box is written to the log's
// debugger copy and the default button's answer is returned.
#include "platform/win_types.h"

#include <string>

constexpr UINT MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr UINT MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

int MessageBoxW(const std::u16string& text, const std::u16string& caption, UINT type);

// The answer a box of this type gives when nobody can press a button.
int default_message_box_answer(UINT type);
