/*
 * Collects the menu's state from the running game and shows the menu as a pop-up, by itself or
 * nested in a single "Menu" entry for full screen. Each opening builds a new tree, names the web
 * items, applies the state and lets the system menu refresh the slot items before the menu is
 * tracked. The chosen command is posted to the main thread, not run on the spot, so it is handled
 * after the menu has closed.
 */
#include "foundation/format.h"
#include "foundation/product_info.h"
#include "platform/window_messages.h"
#include "shell/language_table.h"
#include "shell/main_thread_requests.h"
#include "shell/local_text.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/process.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_menu.h"
#include "shell/window_proc.h"

namespace {

// Searches depth first and returns the first match. A sub-menu with the same id does not count,
// though its children are searched. The pointer leads into the caller's vectors and holds only
// until they are changed.
popup_menu_entry* find_item(std::vector<popup_menu_entry>& menu, UINT id)
{
  for (popup_menu_entry& e : menu) {
    if (e.kind == popup_menu_entry::item && e.id == id) return &e;
    if (popup_menu_entry* inner = find_item(e.children, id)) return inner;
  }
  return nullptr;
}

// An interface text formatted with a name and the item's mnemonic; the
// layout's own text when the language has none.
void name_item(std::vector<popup_menu_entry>& menu, UINT id, int32_t number, const std::u16string& name,
               const char16_t* mnemonic)
{
  const char16_t* pattern = get_ui_text(ui_text_table::system, number);
  popup_menu_entry* item = find_item(menu, id);
  if (pattern && item) item->text = format_checked(pattern, name, mnemonic);
}

}  // namespace

void PrepareMainMenu(std::vector<popup_menu_entry>& menu)
{
  name_item(menu, IDM_WEB_SITE, 230, company_name(), u"(&O)");
  name_item(menu, IDM_PRODUCT_PAGE, 231, product_name(), u"(&P)");
}

window_menu_state current_window_menu_state()
{
  window_menu_state state;
  state.full_screen = main_window::windowed_state == 0;
  state.capture_format = settings::CaptureFormat;
  state.top_is_script = CProcess::IsTop("Script");
  state.network_allowed = settings::ConnectNetwork != 0;
  // full_screen must be set by now, since it picks the text. A null text leaves screen_mode_text
  // empty, and the layout's wording stays.
  if (const char16_t* text = get_ui_text(ui_text_table::system, state.full_screen ? 122 : 123))
    state.screen_mode_text = text;
  state.disguise_active = screen_disguise_active;
  // The service is dereferenced at once, so it has to exist before a menu is opened.
  system_menu_service& menu = *shell_system_menu();
  state.save_load_menu_open = menu.save_load_page_open();
  state.system_menu_page_open = menu.page_open();
  state.system_menu_busy = menu.message_box_open();
  state.quit_pending = menu.quit_confirmation_open();
  state.quick_save_exists = menu.quick_save_exists();
  state.save_point_passed = menu.save_point_passed();
  state.can_open_system_menu = menu.can_toggle_system_menu();
  return state;
}

void OpenWindowMenu()
{
  std::vector<popup_menu_entry> menu = window_menu_layout(INTERNATIONAL::LocalizeInfoEx::instance().ui_language);
  PrepareMainMenu(menu);
  prepare_window_menu(menu, current_window_menu_state());
  shell_system_menu()->refresh_slot_items(menu);
  // Sent directly, so that the pause and the release of the input devices take effect before the
  // menu starts to wait for a choice.
  MainWindowProc(WM_ENTERMENULOOP, 0, 0);
  const UINT command = TrackPopupMenu(menu);
  MainWindowProc(WM_EXITMENULOOP, 0, 0);
  // 0 means the menu was closed without a choice.
  if (command != 0) PostMainThreadRequest(WM_COMMAND, command, 0);
}

std::vector<popup_menu_entry> full_screen_menu_layout(int32_t ui_language)
{
  popup_menu_entry copy;
  copy.kind = popup_menu_entry::submenu;
  copy.text = u"Menu";
  copy.children = window_menu_layout(ui_language);
  PrepareMainMenu(copy.children);
  popup_menu_entry separator;
  separator.kind = popup_menu_entry::separator;
  copy.children.push_back(separator);
  popup_menu_entry back;
  back.id = IDM_FULL_SCREEN_RETURN;
  back.text = std::u16string(system_text(226)) + u"(&R)";
  // The separator and the return item go inside "Menu", behind the four titles, so the top level
  // holds one entry. Being on the title level, they are passed over by prepare_window_menu.
  copy.children.push_back(back);
  return {copy};
}

void OpenFullScreenMenu()
{
  std::vector<popup_menu_entry> menu = full_screen_menu_layout(INTERNATIONAL::LocalizeInfoEx::instance().ui_language);
  // The titles sit one level down here. Given the outer vector, prepare would take "Menu" for a
  // title and the real titles for items, which a disguise would disable.
  prepare_window_menu(menu.front().children, current_window_menu_state());
  shell_system_menu()->refresh_slot_items(menu.front().children);
  EnableDialogBox(true);
  const UINT command = TrackPopupMenu(menu);
  EnableDialogBox(false);
  if (command != 0) PostMainThreadRequest(WM_COMMAND, command, 0);
}
