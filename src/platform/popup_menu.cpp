#include "platform/popup_menu.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <utility>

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

void on_deactivate(GtkMenuShell*, gpointer data) { g_main_loop_quit(static_cast<track_state*>(data)->loop); }

// Shows a shortcut such as "Ctrl+F12" at the right of the item; the key
// itself is handled by the game window's accelerators.
void show_shortcut(GtkWidget* item, const std::u16string& text)
{
  std::string spec = gtk_text(text);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Ctrl+", "<Control>"},
                                 {"Alt+", "<Alt>"},
                                 {"Shift+", "<Shift>"},
                                 {"Enter", "Return"}})
    if (const auto at = spec.find(from); at != std::string::npos) spec.replace(at, from.size(), to);
  guint key = 0;
  GdkModifierType modifiers{};
  gtk_accelerator_parse(spec.c_str(), &key, &modifiers);
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  if (key != 0 && GTK_IS_ACCEL_LABEL(child)) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(child), key, modifiers);
}

void show_bold(GtkWidget* item)
{
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(item));
  if (!GTK_IS_LABEL(child)) return;
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  gtk_label_set_attributes(GTK_LABEL(child), attributes);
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
      const std::string label = gtk_text(popup_menu_label(e.text));
      if (e.checked) {
        widget = gtk_check_menu_item_new_with_mnemonic(label.c_str());
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(widget), TRUE);
      } else {
        widget = gtk_menu_item_new_with_mnemonic(label.c_str());
      }
      if (const auto tab = e.text.find(u'\t'); tab != std::u16string::npos)
        show_shortcut(widget, e.text.substr(tab + 1));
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

std::u16string popup_menu_label(const std::u16string& text)
{
  std::u16string out;
  const std::u16string shown = text.substr(0, text.find(u'\t'));
  for (size_t i = 0; i < shown.size(); ++i) {
    const char16_t c = shown[i];
    if (c == u'&') {
      if (i + 1 < shown.size() && shown[i + 1] == u'&') {
        out.push_back(u'&');
        ++i;
      } else if (i + 1 < shown.size()) {
        out.push_back(u'_');
      }
    } else if (c == u'_') {
      out += u"__";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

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
