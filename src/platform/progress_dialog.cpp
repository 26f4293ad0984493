/*
 * Shows a modal GTK window and runs a main loop of its own while work elsewhere reports through a
 * mutex-guarded port. Posting only changes the port's state; a timer on the window's thread takes
 * a snapshot of it, updates the widgets and quits the loop at a nonzero result. Cancelling merely
 * calls back into the layout, so the window stays until the work answers with end().
 */
#include "platform/progress_dialog.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>

namespace {

constexpr guint kLookMilliseconds = 50;
// About 268 by 87 dialog units of the desktop's dialog font.
constexpr int kProgressWidth = 470, kProgressHeight = 150;

struct running_progress {
  const progress_dialog_layout* layout;
  progress_port port;
  GtkWidget* window;
  GtkWidget* text;
  GtkWidget* bar;
  GMainLoop* loop;
  int result = 0;
};

gboolean look(gpointer data)
{
  running_progress& run = *static_cast<running_progress*>(data);
  const progress_port::state seen = run.port.take();
  if (seen.text_changed) gtk_label_set_text(GTK_LABEL(run.text), gtk_text(seen.text).c_str());
  gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(run.bar), seen.per_mille / 1000.0);
  // Zero means still running, so end(0) does not close the window. The widgets were updated first,
  // so a text posted together with the result is not skipped.
  if (seen.result == 0) return G_SOURCE_CONTINUE;
  run.result = seen.result;
  g_main_loop_quit(run.loop);
  return G_SOURCE_REMOVE;
}

void on_cancel(GtkButton*, gpointer data) { static_cast<running_progress*>(data)->layout->cancel_pressed(); }

gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data)
{
  static_cast<running_progress*>(data)->layout->cancel_pressed();
  // TRUE keeps GTK from destroying the window, whose widgets the timer still uses.
  return TRUE;
}

gboolean on_key(GtkWidget*, GdkEventKey* event, gpointer data)
{
  if (event->keyval != GDK_KEY_Escape) return FALSE;
  static_cast<running_progress*>(data)->layout->cancel_pressed();
  return TRUE;
}

}  // namespace

void progress_port::set_text(std::u16string text)
{
  std::lock_guard guard(lock_);
  state_.text = std::move(text);
  state_.text_changed = true;
}

void progress_port::set_progress(int per_mille)
{
  std::lock_guard guard(lock_);
  // Out-of-range values are clamped: 1200 is stored as 1000, which look() shows as a fraction of
  // 1.0.
  state_.per_mille = per_mille < 0 ? 0 : per_mille > 1000 ? 1000 : per_mille;
}

void progress_port::end(int result)
{
  std::lock_guard guard(lock_);
  state_.result = result;
}

progress_port::state progress_port::take()
{
  std::lock_guard guard(lock_);
  // Copying and clearing the flag under one lock means a text posted meanwhile is picked up by the
  // next look instead of being lost.
  state seen = state_;
  state_.text_changed = false;
  return seen;
}

int run_progress_dialog(const progress_dialog_layout& layout)
{
  if (!gtk_display_available()) return 0;
  running_progress run{&layout,
                       {},
                       gtk_window_new(GTK_WINDOW_TOPLEVEL),
                       gtk_label_new(""),
                       gtk_progress_bar_new(),
                       g_main_loop_new(nullptr, FALSE)};
  GtkWindow* window = GTK_WINDOW(run.window);
  gtk_window_set_title(window, gtk_text(layout.title).c_str());
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window, FALSE);
  gtk_window_set_default_size(window, kProgressWidth, kProgressHeight);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 10);
  gtk_container_set_border_width(GTK_CONTAINER(box), 12);
  gtk_label_set_justify(GTK_LABEL(run.text), GTK_JUSTIFY_CENTER);
  gtk_label_set_line_wrap(GTK_LABEL(run.text), TRUE);
  gtk_box_pack_start(GTK_BOX(box), run.text, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(box), run.bar, FALSE, FALSE, 0);
  GtkWidget* cancel = gtk_button_new_with_label(gtk_text(layout.cancel).c_str());
  gtk_widget_set_halign(cancel, GTK_ALIGN_CENTER);
  gtk_box_pack_start(GTK_BOX(box), cancel, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  g_signal_connect(cancel, "clicked", G_CALLBACK(on_cancel), &run);
  g_signal_connect(run.window, "delete-event", G_CALLBACK(on_delete), &run);
  g_signal_connect(run.window, "key-press-event", G_CALLBACK(on_key), &run);
  gtk_widget_show_all(run.window);
  // A result posted from inside this call is not lost: it waits in the port until the timer's
  // first look, after the loop has started.
  layout.opened(run.window, run.port);
  g_timeout_add(kLookMilliseconds, look, &run);
  g_main_loop_run(run.loop);
  layout.closed();
  gtk_widget_destroy(run.window);
  g_main_loop_unref(run.loop);
  while (gtk_events_pending()) gtk_main_iteration();
  return run.result;
}
