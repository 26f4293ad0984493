#pragma once
// The battle options of the other-settings page: skipping during battles,
// permanent unit information, stopping in surprise at an encounter and the
// mode of the tidying command. The camp's option menu writes the same
// values. The page has no box for reopening the command menu, so
// `BtlReopen` is left as it is.
#include "shell/config_page.h"

struct battle_option_control {
  int id;
  control_type type;
  // The key of its text among the other page's texts.
  const char* key;
  const char16_t* text;
  // Its tooltip: a text of the smaller interface table.
  int tooltip;
};
// 1336, 1337 and 1358 (check boxes) and 1359 (the tidying list), in order.
extern const battle_option_control kBattleOptionControls[4];

void FillBattleOptions(config_page& page);
// The boxes into the settings, then each of them and `BtlSortMode` stored
// unless it is its default and none is stored yet.
void StoreBattleOptions(config_page& page);
// A new choice in the tidying list; false for any other control.
bool BattleOptionCommand(config_page& page, int id);
// The defaults, the controls following; the stored values are deleted.
void ResetBattleOptions(config_page& page);
