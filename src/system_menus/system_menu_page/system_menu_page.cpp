#include "system_menus/system_menu_page/system_menu_page.h"

#include "menu_toolkit/list_menu.h"
#include "platform/window_messages.h"
#include "script/system_flags.h"
#include "shell/ui_text_string.h"
#include "shell/main_thread_requests.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "system_menus/save/save_game.h"
#include "system_menus/system_menu/menu_environment.h"
#include "system_menus/system_menu/page_rows.h"
#include "system_menus/save_load_pages/save_load_openers.h"

#include <SDL.h>

namespace {

constexpr UINT kDisplaySwitched = 1109;
// Why Save is refused before the story's first save point.
constexpr int kNoSavePointText = 250;
constexpr uint32_t kOpen = 0xFFFFFFFF, kRefused = 0xFF808080;
enum row_value : int { refused = 0, save = 1, load = 2, back = 3, display = 4, settings = 5, title = 7, quit = 8 };

int display_text() { return main_window::windowed_state ? 123 : 122; }

void add_row(menu2::CMenu2& menu, int text, int value, bool allowed)
{
  const uint32_t colour = allowed ? kOpen : kRefused;
  AddPageRow(menu, ui_text_string(ui_text_table::system, text), kRowSelectable, allowed ? value : refused, colour,
             menu2::DimColor(colour), kPageButtonFlags);
}

bool settings_command(UINT id)
{
  return (id >= IDM_CONFIG_PAGE_FIRST && id <= IDM_CONFIG_PAGE_LAST) || id == IDM_CONFIG || id == IDM_CONFIG_BY_POINTER;
}

// A pointer move with the current buttons, so that whatever lies under the
// pointer once the pages are gone updates.
void post_mouse_move()
{
  int x = 0, y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y);
  WPARAM state = 0;
  if (buttons & SDL_BUTTON_LMASK) state |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) state |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) state |= MK_MBUTTON;
  PostMainThreadRequest(WM_MOUSEMOVE, state, static_cast<LPARAM>((y & 0xFFFF) << 16 | (x & 0xFFFF)));
}

}  // namespace

system_menu_t::system_menu_t() : toplevel_menu_ex(true)
{
  menu2::CMenu2& list = menu();
  list.flags |= 0x00000F30u;
  const bool pages_free = !IsSaveLoadMenuOpen();
  const bool save_point_passed = SavePointPassed();
  add_row(list, 120, save, pages_free && GetSystemFlag(SaveEnable) && save_point_passed);
  // Nothing is there to save yet: the row's balloon tells the player why.
  if (!save_point_passed)
    list.CurrentItems().back().balloon_text = ui_text_string(ui_text_table::system, kNoSavePointText);
  add_row(list, 121, load, pages_free && GetSystemFlag(LoadEnable));
  add_row(list, display_text(), display, true);
  add_row(list, 124, settings, true);
  add_row(list, 125, title, GetSystemFlag(RestartEnable));
  add_row(list, 126, quit, true);
  add_row(list, 226, back, true);
}

void system_menu_t::on_decide(menu2::CMenu2& menu, bool decided, const menu2::Cell* cursor, bool flag)
{
  if (!decided) {
    PlaySystemSound(u"se002");
    CloseGroupedPages(false);
    return;
  }
  menu2::CMenu2Item* item = DecidedRow(menu, cursor);
  if (!item) return;
  const page_row_t row = PageRowOf(*item);
  if (!IsSelectableRow(row)) {
    PlaySystemSound(u"se003");
    return;
  }
  switch (row.value) {
    case save:
      PlaySystemSound(u"se001");
      OpenGroupedSavePage();
      break;
    case load:
      PlaySystemSound(u"se001");
      OpenGroupedLoadPage();
      break;
    case back:
      PlaySystemSound(u"se002");
      CloseGroupedPages(false);
      break;
    case display:
      PlaySystemSound(u"se001");
      PostMainThreadRequest(WM_COMMAND, IDM_TOGGLE_SCREEN, 0);
      break;
    case settings:
      PlaySystemSound(u"se001");
      CloseGroupedPages(false);
      PostMainThreadRequest(WM_COMMAND, flag ? IDM_CONFIG_BY_POINTER : IDM_CONFIG, 0);
      break;
    case title:
      PostMainThreadRequest(WM_COMMAND, IDM_RETURN_TO_TITLE, 0);
      break;
    case quit:
      PostMainThreadRequest(WM_CLOSE, 0, 0);
      break;
    default:
      PlaySystemSound(u"se003");
      break;
  }
}

bool system_menu_t::on_window_message(void*, UINT message, WPARAM wparam, LPARAM)
{
  if (message == WM_COMMAND) {
    const UINT id = static_cast<UINT>(wparam & 0xFFFF);
    if (id == IDM_TOGGLE_SCREEN) {
      PostMainThreadRequest(kDisplaySwitched, 0, 0);
      return true;
    }
    if (settings_command(id)) {
      CloseAllPages();
      post_mouse_move();
      PostMainThreadRequest(WM_COMMAND, id, 0);
      return false;
    }
    return true;
  }
  if (message != kDisplaySwitched) return true;
  menu2::CMenu2& list = menu();
  const std::u16string text = ui_text_string(ui_text_table::system, display_text());
  for (menu2::CMenu2Item& item : list.CurrentItems()) {
    const page_row_t row = PageRowOf(item);
    if (!IsSelectableRow(row) || row.value != display || item.text == text) continue;
    item.text = text;
    item.revision = item.revision == static_cast<uint32_t>(-1) ? 1 : item.revision + 1;
  }
  list.flags |= 0x01000001u;
  return true;
}

bool OpenSystemMenu()
{
  if (IsSystemMenuOpen()) return false;
  PushPage(std::make_shared<system_menu_t>());
  return true;
}

bool CanToggleSystemMenu()
{
  if (IsSaveLoadMenuOpen()) return false;
  if (IsSystemMenuOpen()) {
    for (const auto& page : PageStack())
      if (page->group() && page->kind() != page_kind::system_menu) return false;
    return true;
  }
  return !GetSystemFlag(DisableSystemMenu);
}

bool ToggleSystemMenu()
{
  if (IsSystemMenuOpen()) return CloseGroupedPages(false);
  if (!CanToggleSystemMenu()) return false;
  return OpenSystemMenu();
}
