#pragma once
// The fake notepad of the screen disguise: a window with a menu bar and one
// text box that fills it, run modally until it closes. F1 and the menu's
// restore items send the restore command, Escape and the close box ask to
// close.
#include "platform/dialog_control.h"
#include "platform/icon_picture.h"
#include "platform/popup_menu.h"

#include <functional>
#include <string>
#include <vector>

struct notepad_window_layout {
  std::u16string title;
  // Covering the screen: the window takes the main window's place and
  // cannot be moved or sized.
  bool covers_screen;
  RECT place;
  // The window's icon; empty leaves it to the desktop.
  icon_picture icon;
  // The menu bar: one sub-menu per title, each holding plain items.
  std::vector<popup_menu_entry> menu_bar;
  std::function<std::u16string(dialog_control& edit)> opened;
  // 1 when the window closes.
  std::function<int(int id)> command;
  std::function<void(const std::u16string& text)> closed;
};

constexpr int NOTEPAD_RESTORE = 41032, NOTEPAD_EXIT = 41003, NOTEPAD_F1 = 41027, NOTEPAD_ESCAPE = 2,
              NOTEPAD_CLOSE_BOX = 0x0010;

// False without a display: nothing was shown.
bool run_notepad_window(const notepad_window_layout& layout);
