#include "system_menus/save/save_files.h"

#include "foundation/file_layer.h"
#include "script_api/api_args.h"
#include "script_api/api_package.h"
#include "shell/window_menu.h"
#include "system_menus/save/memory_variables.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_point_link.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/slot_menu.h"
#include "system_menus/save/slot_operations.h"

namespace {

// _LoadGameData(slot): a negative slot means the current automatic slot;
// one above 110 does nothing. Nothing is returned to the script.
int LoadGameDataFunction(lua_State* L)
{
  CheckArguments(L, "_LoadGameData", {ArgKind::Number});
  int slot = ArgInteger(L, 1);
  if (slot < 0) {
    if (CurrentAutoSlot() < 0) ChooseAutoSlot();
    slot = CurrentAutoSlot();
  }
  if (slot < kSlotCount) LoadGameData(kLoadCommandBase + static_cast<UINT>(slot));
  return 0;
}

const ScriptApiFunction kFunctions[] = {{"_LoadGameData", LoadGameDataFunction}};

}  // namespace

void InstallSaveFiles()
{
  ProvideScriptApiFunctions(kFunctions);
  InstallMemoryVariables();
  InstallSavePointLink();
  set_slot_menu_refresher([](std::vector<popup_menu_entry>& menu) { RefreshSaveLoadMenus(&menu); });
}

void RecoverSaveFiles()
{
  const std::u16string slot_file = SlotFilePath(0);
  remove_stale_temporary_files(slot_file.substr(0, slot_file.find_last_of(u"\\/")).c_str());
  RecoverInterruptSlot();
  SetAsideSlotBackups();
}
