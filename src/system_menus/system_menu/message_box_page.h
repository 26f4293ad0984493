#pragma once
// A message box as a page of the system menu: a text and a row of buttons,
// following the desktop message-box types (MB_YESNO...) and answers (IDYES...).
// The answer reaches a callback after the box has left the page stack.
// While the game is quitting the desktop's own box is shown instead.
#include "system_menus/system_menu/page_stack.h"

#include <functional>
#include <memory>
#include <string>

// A private bit of the type: no cancel sound.
inline constexpr UINT kQuietBox = 0x10000000;
// Posted when the desktop's box has been answered.
inline constexpr UINT kNativeBoxClosed = 1110;

class messagebox_t : public toplevel_menu_ex {
 public:
  // The text and caption may be null; the in-game box shows no caption.
  messagebox_t(bool group, const char16_t* text, const char16_t* caption, UINT type, std::function<void(int)> callback);

  void on_decide(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool flag) override;
  bool on_window_message(void* window, UINT message, WPARAM wparam, LPARAM lparam) override;
  page_kind kind() const override { return page_kind::message_box; }

  // Ends the box with a result: the page closes, then the callback runs
  // within the same open period.
  void finish_with(int result);

 private:
  std::function<void(int)> callback_;
  int native_result_ = 0;
  bool ok_only_;
  bool quiet_;
  bool native_ = false;
  bool cancel_gives_cancel_ = false;
  bool cancel_gives_no_ = false;
  int space_row_ = -1;
};

// The quit confirmation, which the window and the quit flow look for.
class end_messagebox_t : public messagebox_t {
 public:
  using messagebox_t::messagebox_t;
  page_kind kind() const override { return page_kind::quit_confirmation; }
};

// Makes a box and pushes it on the page stack.
void OpenMessageBox(bool group, const char16_t* text, const char16_t* caption, UINT type,
                    std::function<void(int)> callback);
