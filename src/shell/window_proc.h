#pragma once
// The main window's procedure: activation, pause, the window commands and
// accelerators, the typed-character buffer and the private messages.
#include "platform/win_types.h"
#include "platform/window_messages.h"
#include "shell/menu_commands.h"

#include <string>

// Set while the window is being closed for good.
inline bool quitting = false;
// Set once the game is closing: the system menu can no longer be opened.
inline bool closing = false;
// The developer overlay of frame rate and display facts is drawn.
inline bool frame_overlay_visible = false;
// Set when the start script has run: repaints run frames only then.
inline bool start_up_complete = false;
// Set while a screen disguise is shown: the window then lets only the
// disguise's own commands through and stays paused after menu loops.
inline bool screen_disguise_active = false;

// The last 79 characters typed, oldest first.
const std::string& typed_characters();
void clear_typed_characters();

LRESULT MainWindowProc(UINT message, WPARAM wparam, LPARAM lparam);

// The procedure's handling of the private main-thread requests; false for
// messages that go on to the later stages of the procedure.
bool ServeMainThreadRequest(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
// The activation change of the main window (message 1042).
void OnActivationChange(bool active);

// True once WM_QUIT was posted: the message loop ends.
bool quit_posted();
