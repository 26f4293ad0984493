/*
 * Checks the keyboard accelerators, the window menu's layout, the rules that enable and tick its
 * items, and the conversion of labels for GTK. The layout is a tree of entries without state.
 * window_menu_item decides from a window_menu_state whether one command is enabled and checked,
 * and prepare_window_menu applies such a state to the whole tree. The two helpers search and
 * flatten that tree by recursion.
 */
#include "platform/gtk_menu_item.h"
#include "platform/input/virtual_keys.h"
#include "shell/accelerators.h"
#include "shell/menu_commands.h"
#include "shell/window_menu.h"

#include <gtest/gtest.h>
#include <functional>
#include <set>

namespace {

// Searches depth first and returns null when the id is absent. Sub-menus can be found as well as
// items, which is how WINDOW_MENU_LOAD is reached; separators are passed over. The pointer leads
// into the given menu, so it is valid only as long as that menu lives unchanged.
const popup_menu_entry* find(const std::vector<popup_menu_entry>& menu, UINT id)
{
  for (const popup_menu_entry& e : menu) {
    if (e.kind != popup_menu_entry::separator && e.id == id) return &e;
    if (const popup_menu_entry* inner = find(e.children, id)) return inner;
  }
  return nullptr;
}

// Gathers the ids of plain items only; a sub-menu adds its children, not its own id. The one set
// is shared by all levels, so an id used twice in different sub-menus is reported too.
void collect_commands(const std::vector<popup_menu_entry>& menu, std::set<UINT>& out)
{
  for (const popup_menu_entry& e : menu) {
    if (e.kind == popup_menu_entry::item) {
      EXPECT_TRUE(out.insert(e.id).second) << e.id;
    }
    collect_commands(e.children, out);
  }
}

}  // namespace

TEST(AcceleratorTest, KeysNeedExactlyTheirModifiers)
{
  struct row {
    int key;
    bool alt, control, shift;
    UINT command;
  };
  // One below F1, so that F + 4 reads as F4.
  const int F = vk::F1 - 1;
  // Modifiers must match exactly, not just include the entry's own: F12 and Ctrl+F12 are different
  // commands, Shift+F12 is none, and Alt+F4 stops working when Ctrl is held as well.
  const row rows[] = {
      {F + 1, false, false, false, 41027},
      {F + 3, false, false, false, 41017},
      {F + 4, false, false, false, 41018},
      {F + 5, false, false, false, 41019},
      {F + 6, false, false, false, 41020},
      {F + 7, false, false, false, 41011},
      {F + 8, false, false, false, 41012},
      {F + 9, false, false, false, 41013},
      {F + 10, false, false, false, 41014},
      {F + 11, false, false, false, 41015},
      {F + 12, false, false, false, 41005},
      {F + 12, false, true, false, 41006},
      {F + 4, true, false, false, 41003},
      {vk::RETURN, true, false, false, 41004},
      {'I', false, false, true, 41016},
      // Not in the table, or with a modifier the entry does not have.
      {F + 2, false, false, false, 0},
      {F + 12, false, false, true, 0},
      {F + 4, true, true, false, 0},
      {'I', false, false, false, 0},
      {vk::RETURN, false, false, false, 0},
      {F + 6, true, false, false, 0},
  };
  for (const row& r : rows)
    EXPECT_EQ(accelerator_command(r.key, r.alt, r.control, r.shift), r.command) << std::hex << r.key;
  // Equals the number of rows above that expect a command, so a new accelerator needs a row here
  // as well.
  EXPECT_EQ(main_accelerators().size(), 15u);
}

TEST(WindowMenuTest, LayoutHoldsEveryCommandOnce)
{
  // The argument picks the wording of the titles: 0 gives English ones, 1 Japanese ones.
  const auto menu = window_menu_layout(0);
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu[0].text, u"&File");
  EXPECT_EQ(menu[3].text, u"&Help");
  EXPECT_EQ(window_menu_layout(1)[2].text, u"設定(&C)");

  std::set<UINT> commands;
  collect_commands(menu, commands);
  std::set<UINT> expected;
  // The numbered items run without gaps from 40200 to 40310 and from 40400 to 40499. The commands
  // 41011 to 41016 are not expected, as they have accelerators but no menu item.
  for (UINT id = 40200; id <= 40310; ++id) expected.insert(id);
  for (UINT id = 40400; id <= 40499; ++id) expected.insert(id);
  for (UINT id : {41000, 41001, 41002, 41003, 41004, 41005, 41006, 41007, 41008, 41010, 41050, 41017,
                  41018, 41019, 41020, 41021, 41022, 41025, 41040, 41038, 41039, 41026, 41027, 41029})
    expected.insert(id);
  // Comparing whole sets catches a missing command as well as an unexpected one.
  EXPECT_EQ(commands, expected);

  const popup_menu_entry* load = find(menu, WINDOW_MENU_LOAD);
  ASSERT_NE(load, nullptr);
  ASSERT_EQ(load->children.size(), 12u);
  EXPECT_EQ(load->children[0].text, u"ロード項目 &1");
  // For the tenth entry the mark stands before the 0, since 1 is already the key of the first.
  EXPECT_EQ(load->children[9].text, u"ロード項目 1&0");
  EXPECT_EQ(load->children[10].text, u"ロード項目 &Auto");
  // The label is the distance from the start of the range, with at least two digits: 40237 - 40200
  // = 37, 40305 gives 105, and 40400 starts again at 00.
  EXPECT_EQ(find(menu, 40237)->text, u"37");
  EXPECT_EQ(find(menu, 40305)->text, u"105");
  EXPECT_EQ(find(menu, 40400)->text, u"00");
  EXPECT_EQ(find(menu, IDM_EXIT)->text, u"終了(&X)\tAlt+F4");
}

TEST(WindowMenuTest, EnablingAndChecks)
{
  using S = window_menu_state;
  // Turns bit numbers into a mask, so flags({5}) is 32. In the rows below bits 0, 1, 2 and 13
  // permit something, bits 4, 5 and 8 bar something, and bit 3 tells that auto mode is running.
  auto flags = [](std::initializer_list<int> bits) {
    uint32_t v = 0;
    for (int b : bits) v |= 1u << b;
    return v;
  };
  // A named change to a default state, the item asked about, and the two answers expected for it.
  struct row {
    const char* name;
    std::function<void(S&)> set;
    UINT id;
    bool enabled, checked;
  };
  const auto none = [](S&) {};
  const auto script = [](S& s) { s.top_is_script = true; };
  const row rows[] = {
      // Nothing of the scenario or the system menu is available.
      {"load closed", none, WINDOW_MENU_LOAD, false, false},
      {"save closed", none, IDM_QUICK_SAVE, false, false},
      {"title closed", none, IDM_RETURN_TO_TITLE, false, false},
      {"exit", none, IDM_EXIT, true, false},
      {"screen mode", none, IDM_TOGGLE_SCREEN, true, false},
      {"slot item", none, 40250, true, false},
      {"config", none, IDM_CONFIG, true, false},
      {"system menu", none, IDM_SYSTEM_MENU, false, false},
      {"disguise", none, IDM_DISGUISE, false, false},
      {"png default", none, IDM_CAPTURE_PNG, true, true},
      // Loading and saving.
      {"load allowed", [&](S& s) { s.system_flags = flags({0}); }, WINDOW_MENU_LOAD, true, false},
      {"quick load needs a quick save", [&](S& s) { s.system_flags = flags({0}); }, IDM_QUICK_LOAD, false, false},
      {"quick load",
       [&](S& s) {
         s.system_flags = flags({0});
         // Quick loading needs both the permission bit and an existing quick save; the row before
         // has just the bit.
         s.quick_save_exists = true;
       },
       IDM_QUICK_LOAD, true, false},
      {"load while busy",
       [&](S& s) {
         s.system_flags = flags({0});
         // A busy system menu overrides the permission.
         s.system_menu_busy = true;
       },
       WINDOW_MENU_LOAD, false, false},
      {"save allowed",
       [&](S& s) {
         s.system_flags = flags({1});
         // Saving takes the permission bit and a save point already passed; neither the row above
         // nor those below may enable it with less.
         s.save_point_passed = true;
       },
       WINDOW_MENU_SAVE, true, false},
      {"save before the first save point", [&](S& s) { s.system_flags = flags({1}); }, WINDOW_MENU_SAVE, false, false},
      {"quick save before the first save point", [&](S& s) { s.system_flags = flags({1}); }, IDM_QUICK_SAVE, false,
       false},
      {"save with a save menu open",
       [&](S& s) {
         s.system_flags = flags({1});
         s.save_point_passed = true;
         // Everything needed for saving is present here, so the open menu alone is what closes it.
         s.save_load_menu_open = true;
       },
       IDM_QUICK_SAVE, false, false},
      {"title allowed", [&](S& s) { s.system_flags = flags({2}); }, IDM_RETURN_TO_TITLE, true, false},
      {"title while busy",
       [&](S& s) {
         s.system_flags = flags({2});
         s.system_menu_busy = true;
       },
       IDM_RETURN_TO_TITLE, false, false},
      {"config while busy", [](S& s) { s.system_menu_busy = true; }, IDM_CONFIG, false, false},
      {"exit while quitting", [](S& s) { s.quit_pending = true; }, IDM_EXIT, false, false},
      {"full screen", [](S& s) { s.full_screen = true; }, IDM_TOGGLE_SCREEN, false, false},
      // Message controls.
      {"backlog",
       [](S& s) {
         s.top_is_script = true;
         s.message_window_has_text = true;
       },
       IDM_BACKLOG, true, false},
      {"backlog without text", script, IDM_BACKLOG, false, false},
      {"backlog barred",
       [&](S& s) {
         script(s);
         s.message_window_has_text = true;
         // Script and text would enable the backlog, as in the first backlog row; bit 5 takes that
         // away.
         s.system_flags = flags({5});
       },
       IDM_BACKLOG, false, false},
      {"auto under script", script, IDM_AUTO_MODE, true, false},
      {"auto barred",
       [&](S& s) {
         script(s);
         s.system_flags = flags({8});
       },
       IDM_AUTO_MODE, false, false},
      {"auto blocked by a menu",
       [&](S& s) {
         script(s);
         // The other auto rows leave this at its default, so the default has to mean that no menu
         // blocks.
         s.menus_none_blocking = false;
       },
       IDM_AUTO_MODE, false, false},
      {"auto running", [&](S& s) { s.system_flags = flags({3}); }, IDM_AUTO_MODE, true, true},
      {"skip under script", script, IDM_SKIP_MODE, true, false},
      {"skip barred",
       [&](S& s) {
         script(s);
         s.system_flags = flags({4});
       },
       IDM_SKIP_MODE, false, false},
      {"skip on", [](S& s) { s.fast_forward_switch = true; }, IDM_SKIP_MODE, true, true},
      {"skip on but barred",
       [&](S& s) {
         s.fast_forward_switch = true;
         // Barring removes the tick but leaves the item enabled, as the switch itself is still on.
         s.system_flags = flags({4});
       },
       IDM_SKIP_MODE, true, false},
      {"system menu allowed", [](S& s) { s.can_open_system_menu = true; }, IDM_SYSTEM_MENU, true, false},
      {"posting",
       [&](S& s) {
         // Posting needs three things together: network access, a stored account and bit 13. The
         // next row drops the account.
         s.network_allowed = s.account_stored = true;
         s.system_flags = flags({13});
       },
       IDM_SCREENSHOT_POST, true, false},
      {"posting without account",
       [&](S& s) {
         s.network_allowed = true;
         s.system_flags = flags({13});
       },
       IDM_SCREENSHOT_POST, false, false},
      {"jpeg", [](S& s) { s.capture_format = 1; }, IDM_CAPTURE_JPEG, true, true},
      {"png unchecked", [](S& s) { s.capture_format = 1; }, IDM_CAPTURE_PNG, true, false},
      // A disguise leaves only quitting and the disguise itself.
      {"disguised exit", [](S& s) { s.disguise_active = true; }, IDM_EXIT, true, false},
      {"disguised disguise", [](S& s) { s.disguise_active = true; }, IDM_DISGUISE, true, true},
      {"disguised config", [](S& s) { s.disguise_active = true; }, IDM_CONFIG, false, false},
      {"disguised load",
       [&](S& s) {
         s.disguise_active = true;
         // The permission that enables loading elsewhere does not help under a disguise.
         s.system_flags = flags({0});
       },
       WINDOW_MENU_LOAD, false, false},
  };
  for (const row& r : rows) {
    // A new state for each row, so that no change carries over from the row before.
    S state;
    r.set(state);
    const window_menu_item_state got = window_menu_item(state, r.id);
    EXPECT_EQ(got.enabled, r.enabled) << r.name;
    EXPECT_EQ(got.checked, r.checked) << r.name;
  }
}

TEST(WindowMenuTest, PreparedMenuKeepsTitlesOpenAndRenamesTheScreenItem)
{
  auto menu = window_menu_layout(0);
  window_menu_state state;
  state.disguise_active = true;
  state.capture_format = 1;
  state.screen_mode_text = u"Full screen";
  // Changes the given menu in place, so the checks below read the same tree.
  prepare_window_menu(menu, state);
  // The titles stay enabled though the disguise closes most of what they hold; the nested sub-menu
  // checked below is not spared.
  for (const popup_menu_entry& title : menu) EXPECT_TRUE(title.enabled);
  EXPECT_TRUE(find(menu, IDM_EXIT)->enabled);
  EXPECT_FALSE(find(menu, IDM_QUICK_SAVE)->enabled);
  EXPECT_FALSE(menu[1].children[4].enabled) << "the format sub-menu";
  EXPECT_TRUE(find(menu, IDM_CAPTURE_JPEG)->checked);
  // Only the label is replaced; the shortcut after the tab is kept.
  EXPECT_EQ(find(menu, IDM_TOGGLE_SCREEN)->text, u"Full screen\tAlt+Enter");
}

TEST(PopupMenuTest, LabelsUseGtkMnemonics)
{
  // GTK marks the mnemonic with an underscore, so "&" becomes "_" and a real underscore is
  // doubled. "&&" stands for a literal ampersand, a lone "&" at the end has no letter to mark and
  // is dropped, and the shortcut after a tab is cut off.
  const std::pair<std::u16string, std::u16string> rows[] = {
      {u"終了(&X)\tAlt+F4", u"終了(_X)"}, {u"a&&b", u"a&b"}, {u"my_name", u"my__name"}, {u"end&", u"end"}, {u"", u""}};
  for (const auto& [text, label] : rows) EXPECT_EQ(popup_menu_label(text), label);
}
