/*
 * Builds the window menu as a tree of pop-up entries and decides, from a plain state record, which
 * entries are enabled and checked. Layout and state are kept apart: window_menu_layout returns a
 * fresh tree with every entry enabled and unchecked, and prepare_window_menu then walks it and
 * asks window_menu_item about each entry below the titles. The link between the two is the entry's
 * id, so an item needs a case there only when it is not simply enabled and unchecked.
 * window_menu_item reads nothing but its arguments, so a tree must be prepared again whenever the
 * state has changed.
 */
#include "shell/window_menu.h"

#include "foundation/product_info.h"
#include "shell/menu_commands.h"

#include <cstdio>

namespace {

using entry = popup_menu_entry;

// The braces fill an entry in the order kind, id, text, enabled, checked, children; a change to
// the field order of popup_menu_entry must be followed in all three makers.
entry item(UINT id, std::u16string text) { return {entry::item, id, std::move(text), true, false, {}}; }
entry separator() { return {entry::separator, 0, {}, true, false, {}}; }
// A sub-menu that needs no state of its own keeps id 0, the value the menu openers also read as
// "nothing chosen".
entry submenu(std::u16string text, std::vector<entry> children, UINT id = 0)
{
  return {entry::submenu, id, std::move(text), true, false, std::move(children)};
}

// Pads to two digits and lets longer numbers through: 7 gives "07", 105 gives "105". Copying char
// by char into UTF-16 works because the digits are ASCII.
std::u16string number_text(int n)
{
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", n);
  return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

// Ten groups of ten slot items, titled by slot number.
std::vector<entry> slot_groups(const std::u16string& group_title, UINT first)
{
  std::vector<entry> groups;
  for (int g = 0; g < 10; ++g) {
    std::vector<entry> slots;
    // The id and the label run in step: group 3, slot 7 gets first + 37 and the text "37". The ids
    // from first to first + 99 must therefore be reserved for slots.
    for (int s = 0; s < 10; ++s) slots.push_back(item(first + g * 10 + s, number_text(g * 10 + s)));
    // Groups are counted from 1 for the reader: g = 0 gives "01", cut to "1", so "&1". The tenth
    // would need two digits, so it shows 10 with the 0 as its key.
    const std::u16string mnemonic = g < 9 ? u"&" + number_text(g + 1).substr(1) : u"1&0";
    groups.push_back(submenu(group_title + u" " + mnemonic, std::move(slots)));
  }
  return groups;
}

std::vector<entry> file_menu()
{
  std::vector<entry> load = slot_groups(u"ロード項目", IDM_LOAD_FIRST);
  std::vector<entry> automatic;
  for (int s = 0; s < 10; ++s) automatic.push_back(item(IDM_LOAD_AUTO_FIRST + s, number_text(100 + s)));
  load.push_back(submenu(u"ロード項目 &Auto", std::move(automatic)));
  load.push_back(item(IDM_LOAD_INTERRUPT, u"中断"));
  // The load and save sub-menus carry ids so that window_menu_item can disable them as a whole;
  // the slot items inside have no case of their own.
  return {submenu(u"ロード(&L)", std::move(load), WINDOW_MENU_LOAD),
          submenu(u"セーブ(&S)", slot_groups(u"セーブ項目", IDM_SAVE_FIRST), WINDOW_MENU_SAVE),
          separator(),
          item(IDM_QUICK_LOAD, u"クイックロード(&R)"),
          item(IDM_QUICK_SAVE, u"クイックセーブ(&W)"),
          separator(),
          item(IDM_RETURN_TO_TITLE, u"タイトルに戻る(&T)"),
          separator(),
          item(IDM_EXIT, u"終了(&X)\tAlt+F4")};
}

std::vector<entry> view_menu()
{
  return {item(IDM_TOGGLE_SCREEN, u"画面モード切替(&F)\tAlt+Enter"),
          separator(),
          item(IDM_SCREENSHOT, u"画像を保存する(&S)\tF12"),
          item(IDM_SCREENSHOT_POST, u"画像を保存して投稿する(&P)...\tCtrl+F12"),
          submenu(u"画像のフォーマット(&T)", {item(IDM_CAPTURE_JPEG, u"&JPEG"), item(IDM_CAPTURE_PNG, u"&PNG")}),
          item(IDM_OPEN_SCREENSHOTS, u"画像フォルダを開く(&D)")};
}

std::vector<entry> config_menu()
{
  return {item(IDM_CONFIG, u"環境設定(&E)..."),
          separator(),
          item(IDM_SKIP_MODE, u"早送りモード(&S)\tF3"),
          item(IDM_AUTO_MODE, u"自動送りモード(&A)\tF4"),
          item(IDM_BACKLOG, u"読み返し(&L)\tF5"),
          separator(),
          item(IDM_SYSTEM_MENU, u"システムメニュー(&M)\tF6")};
}

std::vector<entry> help_menu()
{
  // These names are the fallback: PrepareMainMenu replaces the first two texts when the language
  // has a pattern for them.
  std::vector<entry> web = {item(IDM_WEB_SITE, company_name() + u"(&O)"),
                            item(IDM_PRODUCT_PAGE, product_name() + u"(&P)"),
                            item(IDM_STORE_MAIL_1, u"通販ストア A(&M)"),
                            item(IDM_STORE_MAIL_2, u"通販ストア B(&N)"),
                            item(IDM_STORE_DOWNLOAD_1, u"ダウンロードストア A(&G)"),
                            item(IDM_STORE_DOWNLOAD_2, u"ダウンロードストア B(&K)")};
  return {submenu(u"ウェブサイトに移動(&W)", std::move(web)),
          item(IDM_SUPPORT_MAIL, u"サポートメールを送る(&S)"),
          separator(),
          item(IDM_DISGUISE, u"画面偽装(&D)\tF1"),
          separator(),
          item(IDM_VERSION, u"バージョン情報(&A)")};
}

// The menu titles themselves are always enabled; the state applies to what
// they hold.
void prepare(std::vector<entry>& menu, const window_menu_state& state, bool titles)
{
  for (entry& e : menu) {
    if (titles) {
      // Titles are stepped over without a look at their id, and one level down the flag is off, so
      // everything deeper gets its state.
      prepare(e.children, state, false);
      continue;
    }
    if (e.kind == entry::separator) continue;
    const window_menu_item_state s = window_menu_item(state, e.id);
    e.enabled = s.enabled;
    e.checked = s.checked;
    // The replacement takes the whole text, so the shortcut after the tab has to be added again.
    if (e.id == IDM_TOGGLE_SCREEN && !state.screen_mode_text.empty()) e.text = state.screen_mode_text + u"\tAlt+Enter";
    prepare(e.children, state, false);
  }
}

}  // namespace

// Works in two passes, first the check mark and then the enabling. An id without a case in either
// switch leaves as it came, enabled and unchecked, except during a disguise.
window_menu_item_state window_menu_item(const window_menu_state& s, UINT id)
{
  // Flags are bit numbers, not masks: with system_flags 0x0A, bits 1 and 3 are set, so
  // FLAG_SAVE_ALLOWED and FLAG_AUTO_MODE read true.
  auto flag = [&s](window_menu_flag f) { return ((s.system_flags >> f) & 1u) != 0; };
  window_menu_item_state r;
  switch (id) {
    case IDM_SKIP_MODE:
      r.checked = s.fast_forward_switch && !flag(FLAG_NO_SKIP) && !flag(FLAG_NO_MESSAGE_CONTROL);
      break;
    case IDM_AUTO_MODE:
      r.checked = flag(FLAG_AUTO_MODE);
      break;
    case IDM_DISGUISE:
      r.checked = s.disguise_active;
      break;
    case IDM_CAPTURE_JPEG:
      r.checked = s.capture_format == CAPTURE_JPEG;
      break;
    case IDM_CAPTURE_PNG:
      r.checked = s.capture_format == CAPTURE_PNG;
      break;
    default:
      break;
  }
  // Comes after the check marks, so they survive a disguise, and before the enabling rules, which
  // then no longer count: can_disguise, for one, is not asked.
  if (s.disguise_active) {
    r.enabled = id == IDM_EXIT || id == IDM_DISGUISE || id == IDM_DISGUISE_RETURN;
    return r;
  }
  const bool save_load_free = !s.save_load_menu_open && !s.system_menu_busy;
  const bool message_control = s.top_is_script && !s.system_menu_page_open && !s.save_load_menu_open &&
                               !flag(FLAG_NO_MESSAGE_CONTROL) && !s.message_window_modal && s.menus_none_blocking;
  switch (id) {
    case WINDOW_MENU_LOAD:
      r.enabled = flag(FLAG_LOAD_ALLOWED) && save_load_free;
      break;
    case IDM_QUICK_LOAD:
      r.enabled = flag(FLAG_LOAD_ALLOWED) && save_load_free && s.quick_save_exists;
      break;
    case WINDOW_MENU_SAVE:
    case IDM_QUICK_SAVE:
      r.enabled = flag(FLAG_SAVE_ALLOWED) && s.save_point_passed && save_load_free;
      break;
    case IDM_RETURN_TO_TITLE:
      r.enabled = flag(FLAG_TITLE_ALLOWED) && !s.system_menu_busy;
      break;
    case IDM_EXIT:
      r.enabled = !s.quit_pending;
      break;
    case IDM_TOGGLE_SCREEN:
      r.enabled = !s.full_screen;
      break;
    case IDM_BACKLOG:
      r.enabled = s.top_is_script && !s.system_menu_page_open && !s.save_load_menu_open &&
                  !flag(FLAG_NO_MESSAGE_CONTROL) && !flag(FLAG_NO_BACKLOG) && s.message_window_has_text;
      break;
    case IDM_SYSTEM_MENU:
      r.enabled = s.can_open_system_menu;
      break;
    case IDM_CONFIG:
      r.enabled = !s.system_menu_busy;
      break;
    case IDM_AUTO_MODE:
      // Stays enabled while the mode is on, even when message_control has become false.
      r.enabled = flag(FLAG_AUTO_MODE) || message_control;
      break;
    case IDM_SKIP_MODE:
      // The switch alone keeps the item enabled; with it on and FLAG_NO_SKIP set, the item is
      // enabled but carries no check mark.
      r.enabled = s.fast_forward_switch || (message_control && !flag(FLAG_NO_SKIP));
      break;
    case IDM_DISGUISE:
      r.enabled = s.can_disguise;
      break;
    case IDM_SCREENSHOT_POST:
      r.enabled = s.network_allowed && s.account_stored && flag(FLAG_POSTING_ALLOWED);
      break;
    default:
      break;
  }
  return r;
}

std::vector<popup_menu_entry> window_menu_layout(int32_t ui_language)
{
  // The language picks just the four titles; the items below them come from the same builders for
  // each value.
  const bool english = ui_language == 0;
  return {submenu(english ? u"&File" : u"ファイル(&F)", file_menu()),
          submenu(english ? u"&View" : u"表示(&V)", view_menu()),
          submenu(english ? u"&Config" : u"設定(&C)", config_menu()),
          submenu(english ? u"&Help" : u"ヘルプ(&H)", help_menu())};
}

void prepare_window_menu(std::vector<popup_menu_entry>& menu, const window_menu_state& state)
{
  // The vector handed in must be the level that holds the titles, since that level is passed over.
  prepare(menu, state, true);
}
