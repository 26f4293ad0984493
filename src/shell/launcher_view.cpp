#include "shell/launcher_view.h"

#include "foundation/product_info.h"
#include "platform/gtk_display.h"
#include "platform/quit_event.h"
#include "shell/dialog_timers.h"
#include "shell/information_page.h"
#include "shell/information_view_maker.h"
#include "shell/launcher_dialog.h"
#include "shell/local_text.h"
#include "shell/page_view.h"

#include <gtk/gtk.h>

#include <memory>

namespace {

// The dialog's own answer when a page ended the launcher.
constexpr int kPageEnded = 1000;

struct launcher_run {
  launcher_dialog& launcher;
  GtkWidget* window = nullptr;
  GtkWidget* notebook = nullptr;
  GtkWidget* start = nullptr;
  GtkWidget* tabs[2] = {};
  std::unique_ptr<page_view> view;
  guint timer = 0;
  guint quit_watch = 0;
  // The browser takes longer to load than the rest of the window together
  // (a large module and the processes it starts): the window is drawn
  // first, and the news page gets its browser once that frame is out.
  bool first_frame_drawn = false;
  guint browser_idle = 0;

  information_page* page_without_browser() const
  {
    auto* information = dynamic_cast<information_page*>(launcher.page());
    return information && !information->has_browser() && information_view_maker()->makes_views() ? information
                                                                                                 : nullptr;
  }
  void show_page()
  {
    view.reset();
    // The information page's browser fills its tab.
    if (information_page* information = page_without_browser(); information && first_frame_drawn)
      information->attach(information_view_maker()->make(tabs[launcher.tab()]));
    if (config_page* page = launcher.page())
      view = std::make_unique<page_view>(*page, tabs[launcher.tab()],
                                         [this] { gtk_dialog_response(GTK_DIALOG(window), kPageEnded); });
  }
  void show_start_button()
  {
    gtk_button_set_label(GTK_BUTTON(start), gtk_text(launcher.start_text()).c_str());
    gtk_widget_set_sensitive(start, launcher.start_enabled());
  }
  // The launcher may have moved to another tab by itself.
  void follow_tab()
  {
    if (gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook)) != launcher.tab())
      gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), launcher.tab());
    if (!view) show_page();
  }

  static void on_switch(GtkNotebook*, GtkWidget*, guint index, gpointer data)
  {
    auto* run = static_cast<launcher_run*>(data);
    if (int(index) != run->launcher.tab()) {
      run->view.reset();
      run->launcher.select_tab(int(index));
    }
    if (!run->view) run->show_page();
  }
  static gboolean on_first_draw(GtkWidget* window, cairo_t*, gpointer data)
  {
    auto* run = static_cast<launcher_run*>(data);
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(on_first_draw), data);
    run->first_frame_drawn = true;
    run->browser_idle = g_idle_add(on_after_first_frame, data);
    return FALSE;
  }
  static gboolean on_after_first_frame(gpointer data)
  {
    auto* run = static_cast<launcher_run*>(data);
    run->browser_idle = 0;
    gdk_display_flush(gtk_widget_get_display(run->window));
    if (run->page_without_browser()) run->show_page();
    return G_SOURCE_REMOVE;
  }
  // A quit from the session (a logout's SIGTERM) becomes the toolkit's quit
  // event, which only the game's loop reads: while the launcher is open it
  // answers that event as its close box, so the request is not ignored.
  static gboolean on_quit_watch(gpointer data)
  {
    auto* run = static_cast<launcher_run*>(data);
    if (quit_event_waiting()) gtk_dialog_response(GTK_DIALOG(run->window), GTK_RESPONSE_DELETE_EVENT);
    return G_SOURCE_CONTINUE;
  }
  static gboolean on_timer(gpointer data)
  {
    auto* run = static_cast<launcher_run*>(data);
    run->launcher.tick();
    run->show_start_button();
    if (run->launcher.timer_running()) return G_SOURCE_CONTINUE;
    run->timer = 0;
    return G_SOURCE_REMOVE;
  }
};

}  // namespace

int run_launcher_dialog(launcher_dialog& launcher)
{
  if (!gtk_display_available()) return 0;
  interface_font font;
  launcher_run run{launcher, nullptr, nullptr, nullptr, {}, nullptr, 0, 0, false, 0};
  run.window = new_page_dialog(GetProductTitle());
  gtk_window_set_position(GTK_WINDOW(run.window), GTK_WIN_POS_CENTER);
  run.notebook = gtk_notebook_new();
  for (int i = 0; i < 2; ++i) {
    run.tabs[i] = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_notebook_append_page(GTK_NOTEBOOK(run.notebook), run.tabs[i],
                             gtk_label_new(gtk_text(system_text(50 + i)).c_str()));
  }
  gtk_widget_set_size_request(run.notebook, 560, 380);
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(run.window))), run.notebook, TRUE, TRUE, 0);
  run.start = gtk_dialog_add_button(GTK_DIALOG(run.window), "", launcher_ids::kStart);
  gtk_dialog_set_default_response(GTK_DIALOG(run.window), launcher_ids::kStart);
  g_signal_connect_after(run.window, "draw", G_CALLBACK(launcher_run::on_first_draw), &run);
  gtk_widget_show_all(run.window);
  launcher.open();
  run.show_page();
  run.show_start_button();
  g_signal_connect(run.notebook, "switch-page", G_CALLBACK(launcher_run::on_switch), &run);
  run.timer = g_timeout_add(100, launcher_run::on_timer, &run);
  run.quit_watch = g_timeout_add(100, launcher_run::on_quit_watch, &run);
  dialog_timers().Start(run.window, DialogTimerTick);
  gtk_widget_grab_focus(run.notebook);

  int result = 0;
  while (result == 0) {
    const int response = gtk_dialog_run(GTK_DIALOG(run.window));
    if (response == kPageEnded) {
      result = launcher.page_result();
      continue;
    }
    // The start button may replace the page: its widgets go first.
    run.view.reset();
    result = launcher.command(response == launcher_ids::kStart ? launcher_ids::kStart : kLauncherQuit);
    if (result == 0) run.follow_tab();
  }
  if (run.timer) g_source_remove(run.timer);
  g_source_remove(run.quit_watch);
  if (run.browser_idle) g_source_remove(run.browser_idle);
  dialog_timers().Stop(run.window);
  run.view.reset();
  launcher.close();
  close_page_dialog(run.window);
  return result;
}
