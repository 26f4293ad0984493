#pragma once
// The window menu's load and save items: each slot's date, time and title,
// greyed where nothing can be loaded or saved, the newest normal and the
// newest automatic save in bold.
#include <vector>

struct popup_menu_entry;

// Loads the slot table and, given a menu, fills its slot items.
void RefreshSaveLoadMenus(std::vector<popup_menu_entry>* menu);
void UpdateSlotMenuItem(std::vector<popup_menu_entry>& menu, int slot, bool bold);
// Drops the default mark (and the text) of every item that carries it.
void ClearMenuDefaults(std::vector<popup_menu_entry>& menu);
