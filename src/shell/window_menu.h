#pragma once
// The window menu: its layout, and the enabling and check marks it gets each
// time it opens, computed from a small state record. An SDL window has no
// menu bar, so the menu opens as a pop-up (`OpenWindowMenu`).
#include "platform/popup_menu.h"

#include <cstdint>
#include <string>
#include <vector>

// Identifiers of the load and save sub-menus (never posted as commands).
constexpr UINT WINDOW_MENU_LOAD = 1, WINDOW_MENU_SAVE = 2;

// System flags of the scenario that the menu reads (bit numbers).
enum window_menu_flag : uint32_t {
  FLAG_LOAD_ALLOWED = 0,
  FLAG_SAVE_ALLOWED = 1,
  FLAG_TITLE_ALLOWED = 2,
  FLAG_AUTO_MODE = 3,
  FLAG_NO_SKIP = 4,
  FLAG_NO_BACKLOG = 5,
  FLAG_NO_MESSAGE_CONTROL = 8,
  FLAG_POSTING_ALLOWED = 13,
};

// What the menu depends on. The shell fills the fields it owns; the others
// come from the scenario, the system menu, the message window, the pop-up
// menus, the screen disguise and the network settings, and keep their
// "not available" defaults while those are absent.
struct window_menu_state {
  bool full_screen = false;
  int32_t capture_format = 3;
  bool top_is_script = false;
  // Interface text 122 (full screen) or 123 (windowed); empty keeps the
  // resource text of the screen-mode item.
  std::u16string screen_mode_text;

  uint32_t system_flags = 0;
  bool disguise_active = false;
  bool can_disguise = false;
  bool fast_forward_switch = false;
  bool quick_save_exists = false;
  bool save_point_passed = false;
  bool save_load_menu_open = false;
  bool system_menu_page_open = false;
  bool system_menu_busy = false;  // an open system-menu page is a message box
  bool quit_pending = false;
  bool can_open_system_menu = false;
  bool message_window_has_text = false;
  bool message_window_modal = false;
  bool menus_none_blocking = true;
  bool network_allowed = false;
  bool account_stored = false;
};

struct window_menu_item_state {
  bool enabled = true;
  bool checked = false;
};

// The state of one item (by command) or of the load or save sub-menu.
window_menu_item_state window_menu_item(const window_menu_state& state, UINT id);

// The menu of a dialog language (0 English, 1 Japanese, 2 simplified and
// 3 traditional Chinese), as the resources lay it out.
std::vector<popup_menu_entry> window_menu_layout(int32_t ui_language);

// Names the web-site and product-page items after the company and the
// product with the language's interface texts.
void PrepareMainMenu(std::vector<popup_menu_entry>& menu);

// Applies the enabling, the check marks and the screen-mode text.
void prepare_window_menu(std::vector<popup_menu_entry>& menu, const window_menu_state& state);

// The state of the running game.
window_menu_state current_window_menu_state();

// Opens the menu at the pointer (the menu loop pauses the game); a chosen
// item posts WM_COMMAND with its number.
void OpenWindowMenu();

// The full-screen pop-up: the menu as one sub-menu "Menu", a separator and
// the return item; opened from the top edge of a full-screen window.
std::vector<popup_menu_entry> full_screen_menu_layout(int32_t ui_language);
void OpenFullScreenMenu();
