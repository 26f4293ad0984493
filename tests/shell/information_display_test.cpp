// The launcher's information tab with the desktop browser on a virtual
// display: the browser, opened from its module beside the program, loads the
// page's address; switching tabs twice leaves one browser and one listener;
// the browser's processes end with the launcher.
#include "browser/browser_module.h"
#include "foundation/resource_paths.h"
#include "platform/gtk_display.h"
#include "platform/product_identity.h"
#include "shell/information_page.h"
#include "shell/information_view_maker.h"
#include "shell/launcher_dialog.h"
#include "shell/launcher_view.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

#include "display_helpers.h"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

struct one_mode : launcher_displays {
  void refresh() override { lists.offered = {{1280, 720, 60, D3DFMT_X8R8G8B8, 0}}; }
  display_mode_t adapter_mode(int32_t) override { return {1920, 1080, 60, D3DFMT_X8R8G8B8, 0}; }
  display_size desktop() override { return {1280, 720}; }
};

struct information_probe {
  int ticks = 0;
  std::string address;
  int switches = 0;
  int listeners = -1;
  bool browser_in_tab = false;
  bool finished_loading = false;
  bool fills_tab = false;
};

WebKitWebView* tab_browser(GtkWidget* notebook)
{
  GtkWidget* found = find_widget(gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), 0), WEBKIT_TYPE_WEB_VIEW);
  return found ? WEBKIT_WEB_VIEW(found) : nullptr;
}

constexpr int kMostTicks = 1200;

// The processes this one started that are still running.
int live_children()
{
  int children = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    if (std::sscanf(line.c_str() + line.rfind(')') + 1, " %c %ld", &state, &parent) == 2 && parent == getpid() &&
        state != 'Z')
      ++children;
  }
  return children;
}

// Waits up to five seconds, running the toolkit's loop, for the started
// processes to end; the ones left.
int children_after_waiting()
{
  for (int i = 0; i < 100 && live_children() > 0; ++i) {
    while (g_main_context_iteration(nullptr, FALSE)) {}
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return live_children();
}

// Waits for the first load, switches to the settings and back twice, then
// closes the window.
gboolean drive(gpointer data)
{
  auto* probe = static_cast<information_probe*>(data);
  GtkWidget* dialog = shown_dialog();
  if (!dialog) return G_SOURCE_CONTINUE;
  GtkWidget* notebook = find_widget(dialog, GTK_TYPE_NOTEBOOK);
  WebKitWebView* browser = tab_browser(notebook);
  // A page that never finishes fails the test rather than hanging it.
  if (++probe->ticks > kMostTicks) {
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
    return G_SOURCE_REMOVE;
  }
  const bool on_information_tab = probe->switches % 2 == 0;
  if (on_information_tab && (!browser || webkit_web_view_is_loading(browser))) return G_SOURCE_CONTINUE;
  if (probe->switches == 0) {
    probe->finished_loading = true;
    const int tab_height = gtk_widget_get_allocated_height(gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), 0));
    probe->fills_tab = gtk_widget_get_allocated_height(GTK_WIDGET(browser)) * 10 >= tab_height * 9;
    probe->address = webkit_web_view_get_uri(browser) ? webkit_web_view_get_uri(browser) : "";
  }
  if (probe->switches < 4) {
    gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), on_information_tab ? 1 : 0);
    ++probe->switches;
    return G_SOURCE_CONTINUE;
  }
  probe->listeners = CWebEvent::count();
  probe->browser_in_tab = tab_browser(notebook) != nullptr;
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_REMOVE;
}

class InformationPageOnADisplay : public ::testing::Test {
 protected:
  void SetUp() override
  {
    setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    ASSERT_TRUE(gtk_display_available()) << "this test runs under a display";
    init_path_tables(kMakerAndProduct);
  }
  temp_folder folder_;
  const scoped_install<information_view_maker_t> views_{information_view_maker(), module_browser_views()};
  const scoped_settings kept_;
};

TEST_F(InformationPageOnADisplay, TheBrowserShowsThePageAndTabSwitchesKeepOneListener)
{
  settings::ConnectNetwork = 0;
  one_mode displays;
  launcher_dialog launcher(displays, [] { return true; });
  information_probe probe;
  g_timeout_add(50, drive, &probe);
  EXPECT_EQ(run_launcher_dialog(launcher), kLauncherQuit);
  EXPECT_TRUE(probe.finished_loading);
  EXPECT_TRUE(probe.fills_tab);
  EXPECT_EQ(information_address(), probe.address);
  EXPECT_EQ(4, probe.switches);
  EXPECT_EQ(1, probe.listeners);
  EXPECT_TRUE(probe.browser_in_tab);
  EXPECT_EQ(0, CWebEvent::count());
  EXPECT_EQ(0, children_after_waiting());
}

}  // namespace
