// The configuration dialog on a real (virtual) display: F8 opens it on the
// sound tab, a slider moved there is stored when the dialog closes, and
// every other tab shows its page; the message tab's colour sliders paint
// the colour strip above the density slider; switching tabs keeps the
// dialog's size, and the game window is repainted under it.
#include "foundation/registry.h"
#include "platform/gtk_display.h"
#include "platform/input/virtual_keys.h"
#include "shell/accelerators.h"
#include "shell/dialog_repaint.h"
#include "shell/main_window.h"
#include "shell/null_services.h"
#include "shell/open_config.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_flags.h"
#include "shell/window_proc.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"
#include "display_helpers.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each dialog test keeps its stored settings in a folder of its own, puts
// the settings back afterwards, and stops at once on a toolkit call the view
// gets wrong.
class ConfigDialogOnADisplay : public ::testing::Test {
 protected:
  void SetUp() override
  {
    setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    ASSERT_TRUE(gtk_display_available()) << "this test runs under a display";
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR));
  }

 private:
  temp_folder folder_;
  const scoped_settings kept_;
};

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

TEST_F(ConfigDialogOnADisplay, F8OpensTheSoundTabAndAMovedSliderIsStoredWhenItCloses)
{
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

struct colour_probe {
  bool strip_over_density = false;
  uint32_t left = 0, right = 0;
};

// The strip's pixel at x, drawn as the toolkit draws it.
uint32_t strip_pixel(GtkWidget* strip, int x)
{
  return drawn_pixel(strip, x, gtk_widget_get_allocated_height(strip) / 2);
}

// Reads the strip's two ends and closes the dialog. It runs below the
// priority at which the page hands its changes to the widgets, so the strip
// shows the sliders' new values however late the toolkit gets to it.
gboolean read_colour(gpointer data)
{
  auto* probe = static_cast<colour_probe*>(data);
  GtkWidget* dialog = shown_dialog();
  GtkWidget* notebook = find_widget(dialog, GTK_TYPE_NOTEBOOK);
  GtkWidget* page =
      gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook)));
  std::vector<GtkWidget*> sliders;
  find_widgets(page, GTK_TYPE_SCALE, sliders);
  GtkWidget* strip = find_widget(page, GTK_TYPE_DRAWING_AREA);
  GtkAllocation strip_box, density_box;
  gtk_widget_get_allocation(strip, &strip_box);
  gtk_widget_get_allocation(sliders[3], &density_box);
  probe->strip_over_density = strip_box.width == density_box.width && strip_box.x == density_box.x &&
                              strip_box.y + strip_box.height <= density_box.y;
  probe->left = strip_pixel(strip, 1);
  probe->right = strip_pixel(strip, strip_box.width - 4);
  gtk_dialog_response(GTK_DIALOG(dialog), 1432);
  return G_SOURCE_REMOVE;
}

// Once the page is laid out, moves hue to 120 and saturation to 255 (a full
// green), then has the strip read.
gboolean drive_colour(gpointer data)
{
  GtkWidget* dialog = shown_dialog();
  GtkWidget* notebook = dialog ? find_widget(dialog, GTK_TYPE_NOTEBOOK) : nullptr;
  if (!notebook) return G_SOURCE_CONTINUE;
  GtkWidget* page =
      gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), gtk_notebook_get_current_page(GTK_NOTEBOOK(notebook)));
  std::vector<GtkWidget*> sliders;
  find_widgets(page, GTK_TYPE_SCALE, sliders);
  GtkWidget* strip = find_widget(page, GTK_TYPE_DRAWING_AREA);
  if (sliders.size() < 4 || !strip || gtk_widget_get_allocated_width(strip) <= 1) return G_SOURCE_CONTINUE;
  gtk_range_set_value(GTK_RANGE(sliders[0]), 120);
  gtk_range_set_value(GTK_RANGE(sliders[1]), 255);
  g_idle_add_full(G_PRIORITY_LOW, read_colour, data, nullptr);
  return G_SOURCE_REMOVE;
}

TEST_F(ConfigDialogOnADisplay, TheColourSlidersPaintTheStripAboveTheDensitySlider)
{
  colour_probe probe;
  g_timeout_add(50, drive_colour, &probe);
  OpenConfig(41013);
  EXPECT_TRUE(probe.strip_over_density);
  EXPECT_EQ(std::vector<int32_t>(settings::WndColorHSV, settings::WndColorHSV + 4),
            (std::vector<int32_t>{120, 255, 255, 0x99}));
  EXPECT_EQ(settings::WndColor, 0x9900FF00u);
  // The left end lets the grey checker board through; the right end is
  // all but the full colour.
  const int left_red = int(probe.left >> 16), left_green = int((probe.left >> 8) & 0xFF);
  EXPECT_LE(std::abs(left_red - left_green), 8) << std::hex << probe.left;
  EXPECT_GT(left_red, 0x80);
  EXPECT_LE(probe.right >> 16, 0x10u) << std::hex << probe.right;
  EXPECT_GE((probe.right >> 8) & 0xFF, 0xF0u);
  EXPECT_LE(probe.right & 0xFF, 0x10u);
  EXPECT_TRUE(RegistryValueExists(u"main", u"WndColorHSV")) << "stored when the dialog closed";
}

struct size_probe {
  int tab = 0;
  std::vector<std::pair<int, int>> sizes;
};

// Visits every tab, one a tick so each is laid out, noting the dialog's
// size on each, then closes the dialog.
gboolean visit_tabs(gpointer data)
{
  auto* probe = static_cast<size_probe*>(data);
  GtkWidget* dialog = shown_dialog();
  GtkWidget* notebook = dialog ? find_widget(dialog, GTK_TYPE_NOTEBOOK) : nullptr;
  if (!notebook) return G_SOURCE_CONTINUE;
  int width = 0, height = 0;
  gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
  probe->sizes.emplace_back(width, height);
  if (++probe->tab > 5) {
    gtk_dialog_response(GTK_DIALOG(dialog), 1432);
    return G_SOURCE_REMOVE;
  }
  gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), probe->tab % 5);
  return G_SOURCE_CONTINUE;
}

TEST_F(ConfigDialogOnADisplay, SwitchingTabsKeepsTheDialogsSize)
{
  size_probe probe;
  g_timeout_add(200, visit_tabs, &probe);
  OpenConfig(41012);
  ASSERT_EQ(probe.sizes.size(), 6u);
  for (std::size_t tab = 1; tab < probe.sizes.size(); ++tab)
    EXPECT_EQ(probe.sizes[tab], probe.sizes[0]) << "after switching to tab " << tab % 5;
}

struct counting_device : null_device_service {
  int presents = 0;
  HRESULT test_cooperative_level() override { return S_OK; }
  HRESULT present() override { return ++presents, S_OK; }
};

struct repaint_probe {
  counting_device& device;
  int exposures = 0;
  int ticks = 0;
  int presents_before_exposure = -1;
  int presents_after_exposure = -1;
};

// Counts the exposures the dialog's loop may answer: the X server's own
// (the game window's first showing) as well as the test's.
int count_exposure(void* data, SDL_Event* e)
{
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED)
    ++static_cast<repaint_probe*>(data)->exposures;
  return 0;
}

// Exposes the game window once the dialog is up, waits for the repaint to
// come and a tick more, then closes the dialog.
gboolean expose_game_window(gpointer data)
{
  auto* probe = static_cast<repaint_probe*>(data);
  GtkWidget* dialog = shown_dialog();
  if (!dialog) return G_SOURCE_CONTINUE;
  if (++probe->ticks == 1) {
    probe->presents_before_exposure = probe->device.presents;
    SDL_Event exposure{};
    exposure.type = SDL_WINDOWEVENT;
    exposure.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposure.window.windowID = SDL_GetWindowID(main_window::window_sdl());
    SDL_PushEvent(&exposure);
    return G_SOURCE_CONTINUE;
  }
  // Without a repaint after a hundred ticks the dialog closes all the same
  // and the test fails instead of hanging.
  if (probe->presents_after_exposure < 0 && probe->device.presents == probe->presents_before_exposure &&
      probe->ticks < 100)
    return G_SOURCE_CONTINUE;
  if (probe->presents_after_exposure < 0) {
    probe->presents_after_exposure = probe->device.presents;
    return G_SOURCE_CONTINUE;
  }
  gtk_dialog_response(GTK_DIALOG(dialog), 1432);
  return G_SOURCE_REMOVE;
}

// The game window is repainted when the dialog's own loop exposes it, and
// stays as it was otherwise: each repaint answers an exposure, whichever
// frame the X server's own exposure of the new window arrives in. The main
// window's GL context cannot be torn down without the driver leaving
// allocations behind, so this runs in a child that ends without exit
// handlers.
TEST(GameWindowUnderTheConfigDialog, AnExposedGameWindowIsRepaintedWhileTheDialogIsUp)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        temp_folder folder;
        setenv("GAME_USER_ROOT", folder.path().c_str(), 1);
        if (!gtk_display_available() || !main_window::CreateMainWindow()) std::_Exit(2);
        counting_device device;
        repaint_probe probe{device};
        SDL_AddEventWatch(count_exposure, &probe);
        SDL_ShowWindow(main_window::window_sdl());
        const scoped_install<device_service> with_device(shell_device(), device);
        start_up_complete = true;
        const scoped_install<dialog_repainter> with_repaint(dialog_repaint(), window_proc_repaint());
        g_timeout_add(100, expose_game_window, &probe);
        OpenConfig(41012);
        const int presents = device.presents;
        std::fprintf(stderr, "presents: %d before the exposure, %d after it, %d in all, for %d exposures\n",
                     probe.presents_before_exposure, probe.presents_after_exposure, presents, probe.exposures);
        const bool answered = probe.presents_after_exposure > probe.presents_before_exposure;
        std::_Exit(answered && presents <= probe.exposures ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
