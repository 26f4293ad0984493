#pragma once
// One icon in the desktop's notification area, and its menu.
#include "platform/icon_picture.h"
#include "platform/popup_menu.h"

#include <functional>
#include <string>
#include <vector>

// `on_event` gets 514 for a left click and 517 for a right click. False
// without a display or a notification area. An empty picture shows the
// desktop's icon for games.
bool add_tray_icon(const std::u16string& tip, const icon_picture& picture, std::function<void(long event)> on_event);
void remove_tray_icon();
// A menu of plain items at the pointer: the chosen id, or 0.
int show_tray_menu(const std::vector<popup_menu_entry>& items);
