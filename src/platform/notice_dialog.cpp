/*
 * Shows a GTK window with a read-only text and a row of buttons, and blocks in its own main loop
 * until the layout's command callback ends it. Button clicks, Escape and the close box all go
 * through one function, which asks command for a result: 0 keeps the window open, another value is
 * stored and quits the loop. The handlers share one running_notice on the stack of the running
 * call, so the window is destroyed before that call returns.
 */
#include "platform/notice_dialog.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>

#include <cstdio>

namespace {

struct running_notice {
  const notice_dialog_layout* layout;
  GtkWidget* window;
  GMainLoop* loop;
  int result;
};

void press(running_notice& notice, int id)
{
  const int result = notice.layout->command(id);
  if (result == 0) return;
  notice.result = result;
  g_main_loop_quit(notice.loop);
}

void on_button(GtkButton* button, gpointer data)
{
  press(*static_cast<running_notice*>(data), GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), "id")));
}

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data)
{
  running_notice& notice = *static_cast<running_notice*>(data);
  press(notice, notice.layout->cancel_id);
  // TRUE keeps GTK from destroying the window itself: command may have answered 0, and the closed
  // callback still needs the window after the loop.
  return TRUE;
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data)
{
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  running_notice& notice = *static_cast<running_notice*>(data);
  press(notice, notice.layout->cancel_id);
  return TRUE;
}

}  // namespace

int run_notice_dialog(const notice_dialog_layout& layout)
{
  if (!gtk_display_available()) {
    std::fprintf(stderr, "Notice \"%s\": answered by button %d\n", gtk_text(layout.title).c_str(), layout.default_id);
    // Here even a 0 from command ends the call, since there is no window to keep open.
    return layout.command(layout.default_id);
  }
  running_notice notice{&layout, gtk_window_new(GTK_WINDOW_TOPLEVEL), g_main_loop_new(nullptr, FALSE), 0};
  GtkWindow* window = GTK_WINDOW(notice.window);
  gtk_window_set_title(window, gtk_text(layout.title).c_str());
  gtk_window_set_default_size(window, 560, 360);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
  gtk_container_set_border_width(GTK_CONTAINER(box), 10);
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD_CHAR);
  // GTK copies the text into the buffer, so the temporary string may go; -1 means it ends at its
  // NUL.
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), gtk_text(layout.text).c_str(), -1);
  gtk_container_add(GTK_CONTAINER(scroll), view);
  gtk_box_pack_start(GTK_BOX(box), scroll, TRUE, TRUE, 0);
  GtkWidget* row = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
  gtk_button_box_set_layout(GTK_BUTTON_BOX(row), GTK_BUTTONBOX_END);
  gtk_box_set_spacing(GTK_BOX(row), 6);
  for (const notice_button& b : layout.buttons) {
    GtkWidget* button = gtk_button_new_with_mnemonic(gtk_text(b.label).c_str());
    g_object_set_data(G_OBJECT(button), "id", GINT_TO_POINTER(b.id));
    g_signal_connect(button, "clicked", G_CALLBACK(on_button), &notice);
    gtk_container_add(GTK_CONTAINER(row), button);
    if (b.id == layout.default_id) {
      // The button must be allowed to be a default before the window is given it as one. If no
      // button carries default_id, none is set.
      gtk_widget_set_can_default(button, TRUE);
      gtk_window_set_default(window, button);
      gtk_widget_grab_focus(button);
    }
  }
  gtk_box_pack_start(GTK_BOX(box), row, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  g_signal_connect(notice.window, "delete-event", G_CALLBACK(on_delete), &notice);
  g_signal_connect(notice.window, "key-press-event", G_CALLBACK(on_key), &notice);
  gtk_widget_show_all(notice.window);
  if (layout.opened) layout.opened(notice.window);
  g_main_loop_run(notice.loop);
  if (layout.closed) layout.closed(notice.window);
  gtk_widget_destroy(notice.window);
  g_main_loop_unref(notice.loop);
  while (gtk_events_pending()) gtk_main_iteration();
  return notice.result;
}
