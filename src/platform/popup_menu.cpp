/*
 * Builds a GTK menu tree from the entries, pops it up and blocks in a main loop until it closes.
 * Both signal handlers share one track_state: activating a plain item records its command, and the
 * closing of the top menu quits the loop. A menu dismissed without a choice leaves the initial 0,
 * so an item with id 0 cannot be told from no choice.
 */
#include "platform/popup_menu.h"

#include "platform/gtk_display.h"
#include "platform/gtk_menu_item.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace {

struct track_state {
  GMainLoop* loop = nullptr;
  UINT chosen = 0;
};

const char* const kCommandKey = "popup-command";

void on_activate(GtkMenuItem* item, gpointer data)
{
  auto* state = static_cast<track_state*>(data);
  state->chosen = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), kCommandKey));
}

// Quitting only marks the loop to end after the current dispatch, so an activate signal that GTK
// emits after deactivate within the same event is still recorded.
void on_deactivate(GtkMenuShell*, gpointer data) { g_main_loop_quit(static_cast<track_state*>(data)->loop); }

void show_bold(GtkWidget* item)
{
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  if (!GTK_IS_LABEL(child)) return;
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  gtk_label_set_attributes(GTK_LABEL(child), attributes);
  // The label holds its own reference to the list, so ours is given up here.
  pango_attr_list_unref(attributes);
}

GtkWidget* build_menu(const std::vector<popup_menu_entry>& entries, track_state& state)
{
  GtkWidget* menu = gtk_menu_new();
  for (const popup_menu_entry& e : entries) {
    GtkWidget* widget = nullptr;
    if (e.kind == popup_menu_entry::separator) {
      widget = gtk_separator_menu_item_new();
    } else {
      widget = new_gtk_menu_item(e.text, e.checked);
      if (e.is_default) show_bold(widget);
      gtk_widget_set_sensitive(widget, e.enabled);
      if (e.kind == popup_menu_entry::submenu) {
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), build_menu(e.children, state));
      } else {
        g_object_set_data(G_OBJECT(widget), kCommandKey, GUINT_TO_POINTER(e.id));
        g_signal_connect(widget, "activate", G_CALLBACK(on_activate), &state);
      }
    }
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
  }
  return menu;
}

}  // namespace

// The loop runs only if the menu is visible after the popup call: a menu that did not open would
// send no deactivate, and the loop would wait forever.
UINT TrackPopupMenu(const std::vector<popup_menu_entry>& entries)
{
  if (!gtk_display_available()) {
    std::fprintf(stderr, "PopupMenu: no display, the window menu is not shown\n");
    return 0;
  }
  track_state state;
  state.loop = g_main_loop_new(nullptr, FALSE);
  GtkWidget* menu = build_menu(entries, state);
  g_signal_connect(menu, "deactivate", G_CALLBACK(on_deactivate), &state);
  gtk_widget_show_all(menu);
  // The game window is not a GTK window, so there is no widget or event to
  // anchor the menu to: it opens at the pointer.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, nullptr, nullptr, 0, gtk_get_current_event_time());
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (gtk_widget_get_visible(menu)) g_main_loop_run(state.loop);
  gtk_widget_destroy(menu);
  g_main_loop_unref(state.loop);
  while (gtk_events_pending()) gtk_main_iteration();
  return state.chosen;
}
