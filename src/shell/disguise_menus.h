#pragma once
// The menus and questions of the screen disguise, in the language in use:
// the tray icon's menu, the fake notepad's menu bar and the "restore?" and
// "quit?" of its own dialog.
#include "platform/popup_menu.h"
#include "platform/question_dialog.h"

#include <string>
#include <vector>

// The tray menu's items.
constexpr int IDM_TRAY_RESTORE = 41030, IDM_TRAY_QUIT = 41031;

// Restore, then quit.
std::vector<popup_menu_entry> tray_menu_items();
// File (restore, exit), Edit, Format, View and Help (restore).
std::vector<popup_menu_entry> notepad_menu_bar();
// The question of a "system" text under a caption, with the picture of an
// icon id.
question_dialog_layout disguise_question(int text, std::u16string caption, int icon);
