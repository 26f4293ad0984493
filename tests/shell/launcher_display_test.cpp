// The launcher and the language dialog on a real (virtual) display: every
// tab shows its page, the start button becomes usable, the close box ends
// the launcher with 2, and the language dialog stores the chosen language.
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "platform/gtk_display.h"
#include "shell/information_page.h"
#include "shell/information_view_maker.h"
#include "shell/language_dialog.h"
#include "shell/launcher_dialog.h"
#include "shell/launcher_settings_page.h"
#include "shell/launcher_view.h"
#include "shell/page_view.h"
#include "support/scoped_settings.h"
#include "support/temp_folder.h"

#include "display_helpers.h"

#include <SDL.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

struct empty_displays : launcher_displays {
  void refresh() override { lists.offered = {{1280, 720, 60, D3DFMT_X8R8G8B8, 0}}; }
  display_mode_t adapter_mode(int32_t) override { return {1920, 1080, 60, D3DFMT_X8R8G8B8, 0}; }
  display_size desktop() override { return {1280, 720}; }
};

struct launcher_probe {
  launcher_dialog* launcher = nullptr;
  bool settings_shown = false;
  bool start_usable = false;
};

// Waits for the start button, shows the settings tab, then closes the window.
gboolean drive_launcher(gpointer data)
{
  auto* probe = static_cast<launcher_probe*>(data);
  GtkWidget* dialog = shown_dialog();
  if (!dialog || !probe->launcher->start_enabled()) return G_SOURCE_CONTINUE;
  GtkWidget* start = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), launcher_ids::kStart);
  probe->start_usable = start && gtk_widget_get_sensitive(start);
  GtkWidget* notebook = find_widget(dialog, GTK_TYPE_NOTEBOOK);
  gtk_notebook_set_current_page(GTK_NOTEBOOK(notebook), 1);
  probe->settings_shown =
      probe->launcher->tab() == 1 &&
      find_widget(gtk_notebook_get_nth_page(GTK_NOTEBOOK(notebook), 1), GTK_TYPE_CHECK_BUTTON) != nullptr;
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_REMOVE;
}

// Chooses the second language and presses "次へ", noting the window's title.
gboolean drive_language(gpointer data)
{
  GtkWidget* dialog = shown_dialog();
  if (!dialog) return G_SOURCE_CONTINUE;
  const char* title = gtk_window_get_title(GTK_WINDOW(dialog));
  *static_cast<std::string*>(data) = title ? title : "";
  gtk_combo_box_set_active(GTK_COMBO_BOX(find_widget(dialog, GTK_TYPE_COMBO_BOX)), 1);
  // The first button of the dialog is "次へ".
  gtk_button_clicked(GTK_BUTTON(find_widget(dialog, GTK_TYPE_BUTTON)));
  return G_SOURCE_REMOVE;
}

class LauncherOnADisplay : public ::testing::Test {
 protected:
  void SetUp() override
  {
    setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    ASSERT_TRUE(gtk_display_available()) << "this test runs under a display";
    g_log_set_always_fatal(GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR));
  }
  temp_folder folder_;
  const scoped_settings kept_;
};

TEST_F(LauncherOnADisplay, TheCloseBoxEndsItWithTwoAfterEveryTabShowed)
{
  empty_displays displays;
  launcher_dialog launcher(displays, [] { return true; });
  launcher.language_count = 2;
  launcher_probe probe{&launcher};
  g_timeout_add(50, drive_launcher, &probe);
  EXPECT_EQ(run_launcher_dialog(launcher), kLauncherQuit);
  EXPECT_TRUE(probe.start_usable);
  EXPECT_TRUE(probe.settings_shown);
  EXPECT_FALSE(launcher.restart_requested());
}

// A quit from the session while the launcher is open ends it as its close
// box does, instead of waiting behind the dialog for a loop not yet running.
TEST_F(LauncherOnADisplay, ASessionQuitEndsItAsTheCloseBoxDoes)
{
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  empty_displays displays;
  launcher_dialog launcher(displays, [] { return true; });
  g_timeout_add(
      50,
      [](gpointer) -> gboolean {
        if (!shown_dialog()) return G_SOURCE_CONTINUE;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return G_SOURCE_REMOVE;
      },
      nullptr);
  EXPECT_EQ(run_launcher_dialog(launcher), kLauncherQuit);
  SDL_FlushEvent(SDL_QUIT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The toolkit starts without GL: opening the display would otherwise probe
// it, loading the GL driver before the launcher's first frame, and no
// window of the toolkit draws with it. The setting that keeps it so does
// not reach the programs started from here.
TEST_F(LauncherOnADisplay, TheToolkitStartsWithoutGl)
{
  GError* error = nullptr;
  GdkGLContext* context = gdk_window_create_gl_context(gdk_get_default_root_window(), &error);
  EXPECT_EQ(nullptr, context);
  if (context) g_object_unref(context);
  if (error) g_error_free(error);
  EXPECT_EQ(nullptr, std::getenv("GDK_GL"));
}

// Reads the news tab's labels once it shows them (the page is filled after
// the window's first frame), then closes the window.
gboolean read_news_tab(gpointer data)
{
  GtkWidget* dialog = shown_dialog();
  if (!dialog) return G_SOURCE_CONTINUE;
  std::vector<GtkWidget*> labels;
  find_widgets(gtk_notebook_get_nth_page(GTK_NOTEBOOK(find_widget(dialog, GTK_TYPE_NOTEBOOK)), 0), GTK_TYPE_LABEL,
               labels);
  if (labels.empty()) return G_SOURCE_CONTINUE;
  auto* texts = static_cast<std::vector<std::string>*>(data);
  for (GtkWidget* label : labels) texts->push_back(gtk_label_get_text(GTK_LABEL(label)));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_REMOVE;
}

// Runs the launcher with the news tab's browser made by `maker` (put back
// afterwards) until it quits; the news tab's texts.
std::vector<std::string> news_texts_of_a_launcher_run(information_view_maker_t& maker)
{
  const scoped_install<information_view_maker_t> installed(information_view_maker(), maker);
  empty_displays displays;
  launcher_dialog launcher(displays, [] { return true; });
  std::vector<std::string> texts;
  g_timeout_add(50, read_news_tab, &texts);
  EXPECT_EQ(run_launcher_dialog(launcher), kLauncherQuit);
  return texts;
}

// A browser is asked for and none is found, as when its module is missing.
class missing_browser : public information_view_maker_t {
 public:
  bool makes_views() override { return true; }
  std::unique_ptr<web_view> make(void*) override { return nullptr; }
};

TEST_F(LauncherOnADisplay, WithoutItsBrowserTheNewsTabSaysSo)
{
  missing_browser maker;
  const std::vector<std::string> texts = news_texts_of_a_launcher_run(maker);
  information_page page;
  page.attach(nullptr);
  ASSERT_EQ(page.controls().size(), 1u);
  EXPECT_EQ(texts, std::vector<std::string>{gtk_text(page.controls()[0].text)});
}

// The browser is slow to load: the window is drawn without waiting for it.
int dialog_draws = 0;
gboolean count_dialog_draw(GSignalInvocationHint*, guint, const GValue* values, gpointer)
{
  if (GTK_IS_DIALOG(g_value_get_object(&values[0]))) ++dialog_draws;
  return TRUE;
}

TEST_F(LauncherOnADisplay, TheWindowIsDrawnBeforeTheNewsTabAsksForItsBrowser)
{
  static int draws_before_browser;
  draws_before_browser = -1;
  dialog_draws = 0;
  const guint draw_signal = g_signal_lookup("draw", GTK_TYPE_WIDGET);
  const gulong hook = g_signal_add_emission_hook(draw_signal, 0, count_dialog_draw, nullptr, nullptr);
  class noting_maker final : public missing_browser {
   public:
    std::unique_ptr<web_view> make(void*) override
    {
      if (draws_before_browser < 0) draws_before_browser = dialog_draws;
      return nullptr;
    }
  } maker;
  news_texts_of_a_launcher_run(maker);
  g_signal_remove_emission_hook(draw_signal, hook);
  EXPECT_GT(draws_before_browser, 0);
}

TEST_F(LauncherOnADisplay, TheLanguageDialogStoresTheChosenLanguage)
{
  language_dialog dialog({{u"English", 1033}, {u"日本語", 1041}}, 1033, true);
  std::string title;
  g_timeout_add(50, drive_language, &title);
  ASSERT_TRUE(run_page_dialog(dialog));
  EXPECT_EQ(dialog.result, 1);
  // At start-up the window is titled with the product's title.
  EXPECT_EQ(title, gtk_text(GetProductTitle()));
  DWORD stored = 0, size = 0;
  ASSERT_TRUE(ReadRegistryValue(u"main", u"Language", &stored, sizeof stored, &size));
  EXPECT_EQ(stored, 1041u);
}

}  // namespace
