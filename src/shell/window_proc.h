#pragma once
// The main window's procedure: activation, pause, the window commands and
// accelerators, the typed-character buffer and the private messages.
#include "platform/win_types.h"
#include "platform/window_messages.h"
#include "shell/dialog_repaint.h"
#include "shell/menu_commands.h"
#include "shell/service_interfaces.h"
#include "shell/window_flags.h"

#include <string>
#include <string_view>

// The last 79 characters typed, oldest first.
const std::string& typed_characters();
void clear_typed_characters();
// The typed characters end in the word, compared without regard to case.
bool typed_characters_end_with(std::string_view word);

LRESULT MainWindowProc(UINT message, WPARAM wparam, LPARAM lparam);

// The window's commands given to its procedure.
class window_proc_commands : public window_command_service {
 public:
  void command(UINT id) override;
};

// The window procedure's paint, as the repaint of a game window exposed
// under a dialog.
dialog_repainter& window_proc_repaint();

// The procedure's handling of the private main-thread requests; false for
// messages that go on to the later stages of the procedure.
bool ServeMainThreadRequest(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result);
// The activation change of the main window (message 1042).
void OnActivationChange(bool active);

// True once WM_QUIT was posted: the message loop ends.
bool quit_posted();
