#include "system_menus/system_menu_page/system_menu_install.h"

#include "script_api/api_args.h"
#include "script_api/api_package.h"
#include "shell/service_interfaces.h"
#include "system_menus/system_menu/page_stack.h"
#include "system_menus/save/save_game.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/slot_menu.h"
#include "system_menus/save_load_pages/save_load_openers.h"
#include "system_menus/system_menu/save_load_flows.h"
#include "system_menus/system_menu_page/system_menu_page.h"

#include <lua.hpp>

namespace {

class game_system_menu : public system_menu_service {
 public:
  bool request_quit() override
  {
    RequestQuit();
    return true;
  }
  bool execute_save_load_command(UINT id, int ask, int notice_level) override
  {
    return ExecuteSaveLoadCommand(id, ask, notice_level);
  }
  void request_restart() override { RequestRestart(); }
  bool toggle_system_menu() override { return ToggleSystemMenu(); }
  bool can_toggle_system_menu() override { return CanToggleSystemMenu(); }
  void restart_scenario() override { RestartScenario(); }
  bool page_open() override { return !PageStack().empty(); }
  bool save_load_page_open() override { return IsSaveLoadMenuOpen(); }
  bool message_box_open() override { return IsMessageBoxOpen(); }
  bool quit_confirmation_open() override { return IsQuitConfirmationOpen(); }
  void refresh_slot_items(std::vector<popup_menu_entry>& menu) override { RefreshSaveLoadMenus(&menu); }
  bool quick_save_exists() override
  {
    LoadSlotHeaders(false);
    return Slots().records[kQuickSlot].valid != 0;
  }
  bool save_point_passed() override { return SavePointPassed(); }
  bool close_grouped_pages() override { return CloseGroupedPages(false); }
  void open_save_page() override { OpenSaveMenu(false, false); }
  void open_load_page() override { OpenLoadMenu(false); }
  void close_pages_for_reset() override { ClosePagesForScenarioReset(); }
};

// _SaveMenu([switch offered]) -> whether the stand-alone save page opened.
int SaveMenuFunction(lua_State* L)
{
  const bool flag_given = lua_gettop(L) >= 1;
  if (flag_given)
    CheckArguments(L, "_SaveMenu", {ArgKind::Boolean});
  else
    CheckArguments(L, "_SaveMenu", {});
  lua_pushboolean(L, OpenSaveMenu(true, flag_given && ArgBoolean(L, 1)) ? 1 : 0);
  return 1;
}

// _LoadMenu() -> whether the stand-alone load page opened.
int LoadMenuFunction(lua_State* L)
{
  CheckArguments(L, "_LoadMenu", {});
  lua_pushboolean(L, OpenLoadMenu(true) ? 1 : 0);
  return 1;
}

const ScriptApiFunction kFunctions[] = {{"_SaveMenu", SaveMenuFunction}, {"_LoadMenu", LoadMenuFunction}};

}  // namespace

void InstallSystemMenu() { ProvideScriptApiFunctions(kFunctions); }

system_menu_service& GameSystemMenu()
{
  static game_system_menu service;
  return service;
}
