#pragma once
// Work that only the main window's procedure may do, asked for with private
// window messages: quitting, waits, message boxes and dialogs over the
// device, activation changes, re-acquiring input, text entry. Any thread may
// post them; they run on the main thread between frames.
#include "platform/win_types.h"

#include <climits>
#include <memory>
#include <string>

constexpr UINT WM_QUIT_GAME = 1034;
constexpr UINT WM_WAIT_REQUEST = 1036;
constexpr UINT WM_FIT_WINDOW = 1040;
// WM_FIT_WINDOW's wparam: fit only when the window manager's frame changed.
constexpr WPARAM kFitToNewFrame = 1;
constexpr UINT WM_MESSAGE_BOX_REQUEST = 1041;
constexpr UINT WM_ACTIVATION_CHANGE = 1042;
constexpr UINT WM_DISPLAY_CHANGE_FAILED = 1043;
constexpr UINT WM_REACQUIRE_INPUT = 1044;
constexpr UINT WM_CLOSE_IME = 1045;
constexpr UINT WM_SETTINGS_CHANGED = 1046;
constexpr UINT WM_TEXT_INPUT = 1047;

// Posts a private message to the main window; safe from any thread.
void PostMainThreadRequest(UINT message, WPARAM wparam, LPARAM lparam);

struct message_box_request {
  std::u16string text;
  std::u16string caption;
  UINT type = 0;
  int quit_answer = 0;  // the answer that quits the game; 0 for none
};
// Shows the box on the main thread; the request is owned by the receiver.
void RequestMessageBox(std::unique_ptr<message_box_request> request);

struct INPUTTEXTINFO {
  std::u16string prompt;
  std::u16string text;
  int32_t maximum_length = INT_MAX;
  // 0 requested, 1 taken, 2 dialog shown, 3 dialog closed, 4 abandoned.
  int32_t state = 0;
  uint8_t accepted = 0;
};
std::shared_ptr<INPUTTEXTINFO> RequestTextInput(const std::u16string& prompt, const std::u16string& text);
// The main thread's side: the current request when it still waits (it is
// then marked taken), else null. A request replaced before the main thread
// came to it is abandoned, and one already shown is not taken again.
std::shared_ptr<INPUTTEXTINFO> TakeTextInputRequest();

// Enters or leaves dialog-box mode: the game clock stops, dialogs show
// over the device and the game window is repainted when they expose it.
// Nested calls only log warnings.
HRESULT EnableDialogBox(bool enable);
inline int32_t dialog_box_depth = 0;
