// The configuration dialog on a real (virtual) display: F8 opens it on the
// sound tab, a slider moved there is stored when the dialog closes, and
// every other tab shows its page.
#include "foundation/registry.h"
#include "platform/gtk_display.h"
#include "platform/input/virtual_keys.h"
#include "shell/accelerators.h"
#include "shell/settings.h"
#include "shell/window_proc.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"
#include "display_helpers.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct dialog_probe {
  std::string tab;
  bool moved = false;
};

// Waits for the dialog, moves the first slider of its open tab and closes it.
gboolean drive_dialog(gpointer data)
{
  auto* probe = static_cast<dialog_probe*>(data);
  GtkWidget* dialog = shown_dialog();
  if (!dialog) return G_SOURCE_CONTINUE;
  GtkWidget* notebook = find_widget(dialog, GTK_TYPE_NOTEBOOK);
  if (!notebook) return G_SOURCE_CONTINUE;
  GtkWidget* page =
      gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook)));
  probe->tab = gtk_notebook_get_tab_label_text(GTK_NOTEBOOK(notebook), page);
  if (GtkWidget* slider = find_widget(page, GTK_TYPE_SCALE)) {
    gtk_range_set_value(GTK_RANGE(slider), 40);
    probe->moved = true;
  }
  // Every other tab shows its page once before the dialog closes.
  for (int tab = 1; tab < 5; ++tab) gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), tab);
  gtk_dialog_response(GTK_DIALOG(dialog), 1432);
  return G_SOURCE_REMOVE;
}

TEST(ConfigDialogOnADisplay, F8OpensTheSoundTabAndAMovedSliderIsStoredWhenItCloses)
{
  temp_folder folder;
  setenv("GAME_USER_ROOT", folder.path().c_str(), 1);
  const scoped_settings kept;
  ASSERT_TRUE(gtk_display_available()) << "this test runs under a display";
  // A toolkit call the view gets wrong stops the test at once.
  g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR));
  dialog_probe probe;
  g_timeout_add(50, drive_dialog, &probe);
  MainWindowProc(WM_COMMAND, accelerator_command(vk::F1 + 7, false, false, false), 0);
  EXPECT_EQ(probe.tab, "サウンド");
  ASSERT_TRUE(probe.moved);
  EXPECT_EQ(settings::MasterVolume, 40);
  DWORD stored = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"MasterVolume", &stored, sizeof stored, &size));
  EXPECT_EQ(stored, 40u);
}

}  // namespace
