#pragma once
// Opening the save and load pages from the scripts, the camp, the
// message window's buttons and the system menu.

// False while a stand-alone save or load page is open.
bool OpenSaveMenu(bool standalone, bool switch_offered);
bool OpenLoadMenu(bool standalone);
// The pages the system menu opens over itself: grouped, no mode switch.
void OpenGroupedSavePage();
void OpenGroupedLoadPage();
