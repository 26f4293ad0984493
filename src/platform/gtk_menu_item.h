#pragma once
// GTK menu items for the menu texts of the game's menus: "&" marks an
// item's access key, and a shortcut after a tab ("Ctrl+F12") shows at its
// right; the key itself is handled by whoever owns the menu.
#include <string>

typedef struct _GtkWidget GtkWidget;

// The GTK label of a menu text: "&x" becomes the mnemonic "_x", "&&" a
// plain "&", "_" is doubled, and the shortcut after a tab is dropped.
std::u16string popup_menu_label(const std::u16string& text);

// A check item (shown ticked) when `checked`.
GtkWidget* new_gtk_menu_item(const std::u16string& text, bool checked = false);
