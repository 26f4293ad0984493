#pragma once
// The menus of the screen disguise, in the language in use: the tray icon's
// menu and the fake notepad's menu bar.
#include "platform/popup_menu.h"

#include <vector>

// The tray menu's items.
constexpr int IDM_TRAY_RESTORE = 41030, IDM_TRAY_QUIT = 41031;

// Restore, then quit.
std::vector<popup_menu_entry> tray_menu_items();
// File (restore, exit), Edit, Format, View and Help (restore).
std::vector<popup_menu_entry> notepad_menu_bar();
