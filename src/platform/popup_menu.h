#pragma once
// Modal pop-up menus at the mouse cursor (GTK). Headless nothing is shown:
// the request is logged and nothing is chosen.
#include "platform/win_types.h"

#include <string>
#include <vector>

struct popup_menu_entry {
  enum kind_t { item, separator, submenu };
  kind_t kind = item;
  // Item: the command it chooses. Sub-menu: an identifier of the caller's
  // (never chosen).
  UINT id = 0;
  // "&" marks the mnemonic ("&&" is a plain "&"); a tab separates the
  // shortcut shown at the right.
  std::u16string text;
  bool enabled = true;
  bool checked = false;
  std::vector<popup_menu_entry> children;
  // The default item of its menu, shown in bold.
  bool is_default = false;
};

// Shows the menu until it closes; the command of the chosen item, or 0.
UINT TrackPopupMenu(const std::vector<popup_menu_entry>& menu);
