#include "platform/window_messages.h"
#include "shell/language_table.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_menu.h"
#include "shell/window_proc.h"

window_menu_state current_window_menu_state()
{
  window_menu_state state;
  state.full_screen = main_window::windowed_state == 0;
  state.capture_format = settings::CaptureFormat;
  state.top_is_script = CProcess::IsTop("Script");
  state.network_allowed = settings::ConnectNetwork != 0;
  if (services().disguise_active) state.disguise_active = services().disguise_active();
  if (services().fill_window_menu_state) services().fill_window_menu_state(state);
  return state;
}

void OpenWindowMenu()
{
  std::vector<popup_menu_entry> menu = window_menu_layout(INTERNATIONAL::LocalizeInfoEx::instance().ui_language);
  prepare_window_menu(menu, current_window_menu_state());
  MainWindowProc(WM_ENTERMENULOOP, 0, 0);
  const UINT command = TrackPopupMenu(menu);
  MainWindowProc(WM_EXITMENULOOP, 0, 0);
  if (command != 0) PostMainThreadRequest(WM_COMMAND, command, 0);
}
