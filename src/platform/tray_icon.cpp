/*
 * Shows one status icon through GTK and forwards its clicks to a single handler. The icon and the
 * handler are globals that are set and cleared together, so adding an icon first removes the
 * previous one. The menu is independent of them: it runs its own main loop until it closes and
 * returns the chosen id.
 */
#include "platform/tray_icon.h"

#include "platform/gtk_display.h"
#include "platform/gtk_menu_item.h"

#include <gtk/gtk.h>

namespace {

GtkStatusIcon* icon = nullptr;
std::function<void(long)> handler;

void on_activate(GtkStatusIcon*, gpointer)
{
  if (handler) handler(514);
}

void on_popup(GtkStatusIcon*, guint, guint, gpointer)
{
  if (handler) handler(517);
}

void on_chosen(GtkMenuItem* item, gpointer chosen)
{
  *static_cast<int*>(chosen) = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "id"));
}

}  // namespace

G_GNUC_BEGIN_IGNORE_DEPRECATIONS

bool add_tray_icon(const std::u16string& tip, const icon_picture& picture, std::function<void(long event)> on_event)
{
  if (!gtk_display_available()) return false;
  remove_tray_icon();
  if (GdkPixbuf* pixbuf = new_icon_pixbuf(picture)) {
    icon = gtk_status_icon_new_from_pixbuf(pixbuf);
    // The status icon holds its own reference to the picture, so the local one is dropped.
    g_object_unref(pixbuf);
  } else {
    icon = gtk_status_icon_new_from_icon_name("applications-games");
  }
  if (!icon) return false;
  gtk_status_icon_set_tooltip_text(icon, gtk_text(tip).c_str());
  // Must follow remove_tray_icon above, which clears the handler.
  handler = std::move(on_event);
  g_signal_connect(icon, "activate", G_CALLBACK(on_activate), nullptr);
  g_signal_connect(icon, "popup-menu", G_CALLBACK(on_popup), nullptr);
  gtk_status_icon_set_visible(icon, TRUE);
  while (gtk_events_pending()) gtk_main_iteration();
  // A desktop without a notification area never embeds the icon.
  if (!gtk_status_icon_is_embedded(icon)) {
    // Also drops the handler, so a failed call leaves nothing behind.
    remove_tray_icon();
    return false;
  }
  return true;
}

void remove_tray_icon()
{
  if (icon) g_object_unref(icon);
  icon = nullptr;
  handler = nullptr;
}

G_GNUC_END_IGNORE_DEPRECATIONS

int show_tray_menu(const std::vector<popup_menu_entry>& items)
{
  if (!gtk_display_available()) return 0;
  // Stays 0 when the menu is dismissed, so an entry with id 0 cannot be told from no choice. The
  // entries hold a pointer to this local, which is why the menu is destroyed before returning.
  int chosen = 0;
  GtkWidget* menu = gtk_menu_new();
  for (const popup_menu_entry& item : items) {
    GtkWidget* entry = new_gtk_menu_item(item.text);
    g_object_set_data(G_OBJECT(entry), "id", GINT_TO_POINTER(int(item.id)));
    g_signal_connect(entry, "activate", G_CALLBACK(on_chosen), &chosen);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
  }
  gtk_widget_show_all(menu);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  // The menu deactivates both on a choice and on a dismissal, so the loop ends either way.
  g_signal_connect_swapped(menu, "deactivate", G_CALLBACK(g_main_loop_quit), loop);
  gtk_menu_popup_at_pointer(GTK_MENU(menu), nullptr);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  while (gtk_events_pending()) gtk_main_iteration();
  gtk_widget_destroy(menu);
  return chosen;
}
