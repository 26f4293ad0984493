/*
 * Makes a save or load page and pushes it on the page stack, unless a stand-alone one blocks the
 * two openers that report success. Passing -1 as first page lets the page start at the newest
 * save.
 */
#include "system_menus/save_load_pages/save_load_openers.h"

#include "system_menus/save_load_pages/save_load_menu.h"

bool OpenSaveMenu(bool standalone, bool switch_offered)
{
  if (IsStandaloneSaveLoadMenuOpen()) return false;
  PushPage(MakeSaveLoadPage(true, !standalone, switch_offered, -1, -1));
  return true;
}

bool OpenLoadMenu(bool standalone)
{
  if (IsStandaloneSaveLoadMenuOpen()) return false;
  PushPage(MakeSaveLoadPage(false, !standalone, false, -1, -1));
  return true;
}

void OpenGroupedSavePage() { PushPage(MakeSaveLoadPage(true, true, false, -1, -1)); }
void OpenGroupedLoadPage() { PushPage(MakeSaveLoadPage(false, true, false, -1, -1)); }
