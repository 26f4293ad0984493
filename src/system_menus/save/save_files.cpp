/*
 * Ties the save files to program start: one call hands the slot commands to the script API, the
 * other tidies the save folder.
 */
#include "system_menus/save/save_files.h"

#include "foundation/file_layer.h"
#include "script_api/api_package.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_point_link.h"
#include "system_menus/save/script_slot_commands.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/slot_operations.h"

void InstallSaveFiles() { ProvideScriptApiFunctions(ScriptSlotFunctions()); }

void RecoverSaveFiles()
{
  const std::u16string slot_file = SlotFilePath(0);
  // Slot 0's path cut before its last separator gives the folder.
  remove_stale_temporary_files(slot_file.substr(0, slot_file.find_last_of(u"\\/")).c_str());
  RecoverInterruptSlot();
  SetAsideSlotBackups();
}
