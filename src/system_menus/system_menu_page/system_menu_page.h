#pragma once
// The list the player opens during play: Save, Load, window or full-screen
// display, Settings, Return to title, Quit and Back.
#include "system_menus/system_menu/page_stack.h"

class system_menu_t : public toplevel_menu_ex {
 public:
  system_menu_t();
  void on_decide(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool flag) override;
  bool on_window_message(void* window, UINT message, WPARAM wparam, LPARAM lparam) override;
  page_kind kind() const override { return page_kind::system_menu; }
};

// False when the page is open already.
bool OpenSystemMenu();
bool CanToggleSystemMenu();
// Closes the page's group when it is open, else opens it when allowed.
bool ToggleSystemMenu();
