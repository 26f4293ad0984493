// The download's progress window on a real (virtual) display: what another
// thread posts shows in its text and bar, the cancel button reaches its
// page, and the window ends with the result posted.
#include "platform/gtk_display.h"
#include "platform/progress_dialog.h"
#include "display_helpers.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

struct seen_progress {
  GtkWidget* window = nullptr;
  std::string text;
  double fraction = 0.0;
};

// Polls until the label has text. The worker posts the progress before the text, so once the text
// shows the bar is expected to have its value too.
gboolean read_and_cancel(gpointer data)
{
  seen_progress& seen = *static_cast<seen_progress*>(data);
  GtkWidget* label = seen.window ? find_widget(seen.window, GTK_TYPE_LABEL) : nullptr;
  GtkWidget* bar = seen.window ? find_widget(seen.window, GTK_TYPE_PROGRESS_BAR) : nullptr;
  if (!label || !bar || std::string(gtk_label_get_text(GTK_LABEL(label))).empty()) return G_SOURCE_CONTINUE;
  seen.text = gtk_label_get_text(GTK_LABEL(label));
  seen.fraction = gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(bar));
  gtk_button_clicked(GTK_BUTTON(find_widget(seen.window, GTK_TYPE_BUTTON)));
  return G_SOURCE_REMOVE;
}

TEST(DownloadDialogOnADisplay, ShowsWhatTheDownloadPostsAndEndsWithItsResult)
{
  ASSERT_TRUE(gtk_display_available());
  seen_progress seen;
  progress_port* port = nullptr;
  std::thread worker;
  int cancels = 0, closes = 0;
  progress_dialog_layout layout;
  layout.title = u"Downloading Foo ver.1.02c...";
  layout.cancel = u"Cancel";
  layout.opened = [&](void* window, progress_port& given) {
    seen.window = static_cast<GtkWidget*>(window);
    port = &given;
    // Posts from a second thread while the dialog runs; 500 is in thousandths and shows as a
    // fraction of 0.5.
    worker = std::thread([&given] {
      given.set_progress(500);
      given.set_text(u"Downloading setup.exe (1KB/2KB)\n50.0% done.");
    });
    g_timeout_add(20, read_and_cancel, &seen);
  };
  layout.cancel_pressed = [&] {
    ++cancels;
    // Ends the dialog with 3, which run_progress_dialog then returns. port was set in opened,
    // before the timer that clicks the button was added.
    port->end(3);
  };
  layout.closed = [&] {
    ++closes;
    // Destroying a std::thread that is still joinable ends the program, and the worker uses the
    // port it was given, so it is joined here.
    worker.join();
  };
  EXPECT_EQ(run_progress_dialog(layout), 3);
  EXPECT_EQ(seen.text, "Downloading setup.exe (1KB/2KB)\n50.0% done.");
  EXPECT_DOUBLE_EQ(seen.fraction, 0.5);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(closes, 1);
}

}  // namespace
