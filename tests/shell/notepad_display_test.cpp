// The fake notepad on a real (virtual) display: its menu bar shows the
// texts it is given, with their access keys and the restore key at the
// right, and choosing an item sends its command.
#include "platform/gtk_display.h"
#include "platform/notepad_window.h"
#include "display_helpers.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

popup_menu_entry entry(popup_menu_entry::kind_t kind, UINT id, std::u16string text,
                       std::vector<popup_menu_entry> children = {})
{
  return {kind, id, std::move(text), true, false, std::move(children)};
}

// Filled by the timer while the window is up and read by the test after run_notepad_window
// returns.
struct seen_menu {
  std::vector<std::string> titles;
  std::vector<std::string> file_items;
  guint restore_key = 0;
};

// Frees the list but not the windows, which GTK owns. A window may have no title, so t is tested
// before it is compared.
GtkWidget* notepad_window(const char* title)
{
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w; w = w->next) {
    const char* t = gtk_window_get_title(GTK_WINDOW(w->data));
    if (t && std::string(t) == title && gtk_widget_get_visible(GTK_WIDGET(w->data))) found = GTK_WIDGET(w->data);
  }
  g_list_free(windows);
  return found;
}

// The returned pointers are borrowed and hold only as long as the menu does.
std::vector<GtkWidget*> items_of(GtkWidget* shell)
{
  std::vector<GtkWidget*> items;
  GList* children = gtk_container_get_children(GTK_CONTAINER(shell));
  for (GList* c = children; c; c = c->next) items.push_back(GTK_WIDGET(c->data));
  g_list_free(children);
  return items;
}

// Reads the menu bar, then chooses File's last item.
gboolean read_and_choose_exit(gpointer data)
{
  seen_menu& seen = *static_cast<seen_menu*>(data);
  GtkWidget* window = notepad_window("Untitled - Notepad");
  GtkWidget* bar = window ? find_widget(window, GTK_TYPE_MENU_BAR) : nullptr;
  // Until the window and its bar exist the timer stays and tries again; nothing has been added to
  // seen yet, so a retry leaves no duplicates.
  if (!bar) return G_SOURCE_CONTINUE;
  const std::vector<GtkWidget*> titles = items_of(bar);
  for (GtkWidget* title : titles) seen.titles.push_back(gtk_menu_item_get_label(GTK_MENU_ITEM(title)));
  const std::vector<GtkWidget*> file = items_of(gtk_menu_item_get_submenu(GTK_MENU_ITEM(titles.front())));
  for (GtkWidget* item : file) seen.file_items.push_back(gtk_menu_item_get_label(GTK_MENU_ITEM(item)));
  GdkModifierType modifiers{};
  // The restore key sits in the item's accelerator label, apart from the label text, and comes
  // back as a key value.
  gtk_accel_label_get_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(file.front()))), &seen.restore_key, &modifiers);
  // Comes last because choosing Exit may take the window and its widgets away.
  gtk_menu_item_activate(GTK_MENU_ITEM(file.back()));
  return G_SOURCE_REMOVE;
}

TEST(NotepadOnADisplay, TheMenuBarShowsItsTextsAndAnItemSendsItsCommand)
{
  ASSERT_TRUE(gtk_display_available());
  const popup_menu_entry restore = entry(popup_menu_entry::item, NOTEPAD_RESTORE, u"&Restore\tF1");
  notepad_window_layout layout;
  layout.title = u"Untitled - Notepad";
  layout.covers_screen = false;
  layout.place = {0, 0, 400, 300};
  layout.menu_bar = {
      entry(popup_menu_entry::submenu, 0, u"&File", {restore, entry(popup_menu_entry::item, NOTEPAD_EXIT, u"E&xit")}),
      entry(popup_menu_entry::submenu, 0, u"F&ormat"), entry(popup_menu_entry::submenu, 0, u"&Help", {restore})};
  seen_menu seen;
  std::vector<int> commands;
  // Starts the reader from inside, since the test itself cannot act until run_notepad_window
  // returns.
  layout.opened = [&seen](dialog_control&) {
    g_timeout_add(50, read_and_choose_exit, &seen);
    return std::u16string(u"memo");
  };
  layout.command = [&commands](int id) {
    commands.push_back(id);
    return 1;
  };
  layout.closed = [](const std::u16string&) {};
  ASSERT_TRUE(run_notepad_window(layout));

  // Each & turns into GTK's _ before the same letter, so F&ormat gives F_ormat.
  EXPECT_EQ(seen.titles, (std::vector<std::string>{"_File", "F_ormat", "_Help"}));
  // The part of the restore text from the tab on is missing from the label and turns up as the
  // accelerator instead.
  EXPECT_EQ(seen.file_items, (std::vector<std::string>{"_Restore", "E_xit"}));
  EXPECT_EQ(seen.restore_key, guint(GDK_KEY_F1)) << "the restore key shows at the item's right";
  EXPECT_EQ(commands, std::vector<int>{NOTEPAD_EXIT});
}

}  // namespace
