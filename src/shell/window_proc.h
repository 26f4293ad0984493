#pragma once
// The main window's procedure: activation, pause, the window commands and
// accelerators, the typed-character buffer and the private messages.
#include "platform/win_types.h"
#include "platform/window_messages.h"

#include <string>

// Set while the window is being closed for good.
inline bool quitting = false;
// Set once the game is closing: the system menu can no longer be opened.
inline bool closing = false;
// Set when the start script has run: repaints run frames only then.
inline bool start_up_complete = false;

// The last 79 characters typed, oldest first.
const std::string& typed_characters();
void clear_typed_characters();

LRESULT MainWindowProc(UINT message, WPARAM wparam, LPARAM lparam);

// Window commands (WM_COMMAND) and the accelerators that send them.
constexpr UINT IDM_EXIT = 41003, IDM_TOGGLE_SCREEN = 41004, IDM_SYSTEM_MENU = 41020;

// The command an accelerator key stands for (key down with modifiers), or 0.
UINT accelerator_command(int vk, bool alt, bool control, bool shift);

// True once WM_QUIT was posted: the message loop ends.
bool quit_posted();
