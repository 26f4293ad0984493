/*
 * Runs a text editor window with a menu bar and blocks in its own main loop until the layout's
 * command handler asks to close. Menu items, keys and the close box all pass through send, which
 * ends the loop through finish. The layout supplies the starting text before the window shows and
 * receives the final text after it is hidden.
 */
#include "platform/notepad_window.h"

#include "platform/gtk_display.h"
#include "platform/gtk_menu_item.h"
#include "platform/utf.h"

#include <gtk/gtk.h>

#include <memory>

namespace {

// Lives on the stack of run_notepad_window, and the signal handlers get its address, so it must
// outlast the widgets they are connected to.
struct running_notepad {
  const notepad_window_layout* layout;
  GtkWidget* window;
  GtkWidget* view;
  GMainLoop* loop;
  bool closing;
};

void finish(running_notepad& n)
{
  if (n.closing) return;
  n.closing = true;
  g_main_loop_quit(n.loop);
}

// Every command goes to the layout; an answer of 1 closes the window, any other leaves it open.
void send(running_notepad& n, int id)
{
  if (n.layout->command(id) == 1) finish(n);
}

void on_item(GtkMenuItem* item, gpointer data)
{
  send(*static_cast<running_notepad*>(data), GPOINTER_TO_INT(g_object_get_data(G_OBJECT(item), "id")));
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data)
{
  send(*static_cast<running_notepad*>(data), NOTEPAD_CLOSE_BOX);
  // TRUE stops GTK from destroying the window itself. The layout may refuse to close, and the text
  // is still to be read from the view after the loop.
  return TRUE;
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data)
{
  running_notepad& n = *static_cast<running_notepad*>(data);
  if (event->keyval == GDK_KEY_F1) {
    send(n, NOTEPAD_F1);
    return TRUE;
  }
  if (event->keyval == GDK_KEY_Escape) {
    send(n, NOTEPAD_ESCAPE);
    return TRUE;
  }
  // FALSE lets other keys carry on to the text view; without it nothing could be typed.
  return FALSE;
}

GtkWidget* menu(GtkWidget* bar, const std::u16string& title)
{
  GtkWidget* top = new_gtk_menu_item(title);
  GtkWidget* items = gtk_menu_new();
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), items);
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  return items;
}

void item(GtkWidget* menu, const std::u16string& label, int id, running_notepad& n)
{
  GtkWidget* entry = new_gtk_menu_item(label);
  // The id is packed into the pointer value itself, so there is nothing to free; on_item unpacks
  // it.
  g_object_set_data(G_OBJECT(entry), "id", GINT_TO_POINTER(id));
  g_signal_connect(entry, "activate", G_CALLBACK(on_item), &n);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), entry);
}

std::u16string text_of(GtkWidget* view)
{
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  GtkTextIter begin, end;
  gtk_text_buffer_get_bounds(buffer, &begin, &end);
  gchar* utf8 = gtk_text_buffer_get_text(buffer, &begin, &end, FALSE);
  const std::string bytes = utf8 ? utf8 : "";
  g_free(utf8);
  // Sized by bytes, which is at least the number of UTF-16 units needed, then shrunk to what was
  // written.
  std::u16string text(bytes.size(), u'\0');
  text.resize(utf8_to_utf16(bytes.data(), bytes.size(), text.data(), text.size()));
  return text;
}

}  // namespace

bool run_notepad_window(const notepad_window_layout& layout)
{
  if (!gtk_display_available()) return false;
  running_notepad n{&layout, gtk_window_new(GTK_WINDOW_TOPLEVEL), gtk_text_view_new(), g_main_loop_new(nullptr, FALSE),
                    false};
  GtkWindow* window = GTK_WINDOW(n.window);
  gtk_window_set_title(window, gtk_text(layout.title).c_str());
  const int width = layout.place.right - layout.place.left, height = layout.place.bottom - layout.place.top;
  // An empty or inverted place falls back to 640 by 400, each side on its own.
  gtk_window_set_default_size(window, width > 0 ? width : 640, height > 0 ? height : 400);
  gtk_window_move(window, layout.place.left, layout.place.top);
  gtk_window_set_resizable(window, layout.covers_screen ? FALSE : TRUE);
  gtk_window_set_skip_taskbar_hint(window, layout.covers_screen ? TRUE : FALSE);
  if (GdkPixbuf* icon = new_icon_pixbuf(layout.icon)) {
    gtk_window_set_icon(window, icon);
    // The window keeps its own reference to the icon, so this one is given up.
    g_object_unref(icon);
  }

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  GtkWidget* bar = gtk_menu_bar_new();
  for (const popup_menu_entry& title : layout.menu_bar) {
    GtkWidget* items = menu(bar, title.text);
    for (const popup_menu_entry& entry : title.children) item(items, entry.text, int(entry.id), n);
  }
  gtk_box_pack_start(GTK_BOX(box), bar, FALSE, FALSE, 0);
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(n.view), GTK_WRAP_NONE);
  gtk_container_add(GTK_CONTAINER(scroll), n.view);
  gtk_box_pack_start(GTK_BOX(box), scroll, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);

  const std::unique_ptr<dialog_control> edit = make_gtk_dialog_control(n.view);
  // The layout gets the edit control before any handler is connected, so no key or close command
  // can reach it until the starting text is in place.
  const std::u16string text = layout.opened(*edit);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(n.view)), gtk_text(text).c_str(), -1);
  g_signal_connect(n.window, "delete-event", G_CALLBACK(on_delete), &n);
  g_signal_connect(n.window, "key-press-event", G_CALLBACK(on_key), &n);
  gtk_widget_show_all(n.window);
  gtk_widget_grab_focus(n.view);
  g_main_loop_run(n.loop);

  // The text must be taken while the view still exists, as destroying the window destroys the view
  // with it.
  const std::u16string last = text_of(n.view);
  gtk_widget_hide(n.window);
  layout.closed(last);
  gtk_widget_destroy(n.window);
  g_main_loop_unref(n.loop);
  while (gtk_events_pending()) gtk_main_iteration();
  return true;
}
