#include "shell/config_dialog_view.h"

#include "platform/gtk_display.h"
#include "shell/config_dialog.h"
#include "shell/dialog_timers.h"
#include "shell/local_text.h"
#include "shell/page_view.h"

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct dialog_run {
  config_dialog& dialog;
  GtkWidget* tabs[5] = {};
  std::unique_ptr<page_view> view;

  void show_page()
  {
    view.reset();
    if (config_page* page = dialog.page()) view = std::make_unique<page_view>(*page, tabs[dialog.tab()], nullptr);
  }
  static void on_switch(GtkNotebook*, GtkWidget*, guint index, gpointer data)
  {
    auto* run = static_cast<dialog_run*>(data);
    if (int(index) == run->dialog.tab()) return;
    run->view.reset();
    run->dialog.select_tab(int(index));
    run->show_page();
  }
};

// The tab area's size in pixels: 352 x 228 dialog units of the notebook's
// font (a unit is a quarter of the letters' average width across, an eighth
// of a line down). Every tab shows its page at this size, a taller page
// scrolling, so switching tabs never resizes the dialog.
void fix_tab_area_size(GtkWidget* notebook, GtkWidget* area)
{
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  constexpr int kLetterCount = sizeof kLetters - 1;
  PangoLayout* layout = gtk_widget_create_pango_layout(notebook, kLetters);
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  const int letter = (width + kLetterCount / 2) / kLetterCount;
  gtk_widget_set_size_request(area, 352 * letter / 4, 228 * height / 8);
}

}  // namespace

bool run_config_dialog(config_dialog& dialog)
{
  if (!gtk_display_available()) return false;
  interface_font font;
  GtkWidget* window = new_page_dialog(ConfigDialogCaption());
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  dialog_run run{dialog, {}, nullptr};
  GtkWidget* notebook = gtk_notebook_new();
  gtk_box_pack_start(GTK_BOX(gtk_dialog_get_content_area(GTK_DIALOG(window))), notebook, TRUE, TRUE, 0);
  for (int i = 0; i < 5; ++i) {
    run.tabs[i] = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* area = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(area), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
    fix_tab_area_size(notebook, area);
    gtk_container_add(GTK_CONTAINER(area), run.tabs[i]);
    gtk_notebook_append_page(GTK_NOTEBOOK(notebook), area,
                             gtk_label_new(gtk_text(system_text(kConfigTabs[i].label_text)).c_str()));
  }
  gtk_dialog_add_button(GTK_DIALOG(window), gtk_text(ConfigDialogCloseText()).c_str(), 1432);
  gtk_dialog_set_default_response(GTK_DIALOG(window), 1432);
  gtk_widget_show_all(window);
  gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), dialog.tab());
  dialog.open();
  run.show_page();
  g_signal_connect(notebook, "switch-page", G_CALLBACK(dialog_run::on_switch), &run);
  dialog_timers().Start(window, DialogTimerTick);
  // Escape and the close box answer as "閉じる" does.
  while (!dialog.command(gtk_dialog_run(GTK_DIALOG(window)) == 1432 ? 1432 : 2)) {}
  dialog_timers().Stop(window);
  run.view.reset();
  dialog.close();
  close_page_dialog(window);
  return true;
}
