#include "platform/gtk_display.h"

#include "platform/utf.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

namespace {

bool started = false;

// Opening the display makes GDK probe OpenGL for its visuals, which loads
// the GL driver (with a software rasteriser, a compiler back end of tens of
// megabytes) before the first dialog can be drawn. No window of the
// toolkit draws with GL: the game's own window loads the driver once it is
// made, and the news page's browser opens a GL display of its own. The
// probe is turned off while the toolkit starts, and the setting is taken
// back from the environment at once, so that the programs started from
// here (the browser's processes, the desktop's web browser) do not inherit
// it. A player's own GDK_GL setting is left as it is.
bool start_toolkit()
{
  constexpr char kGlSetting[] = "GDK_GL";
  const bool players_setting = std::getenv(kGlSetting) != nullptr;
  if (!players_setting) setenv(kGlSetting, "disable", 1);
  const bool ready = gtk_init_check(nullptr, nullptr);
  if (!players_setting) unsetenv(kGlSetting);
  return ready;
}

}  // namespace

bool gtk_display_available()
{
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "offscreen") == 0) return false;
  static const bool ready = start_toolkit();
  started = ready;
  return ready;
}

int desktop_drag_threshold()
{
  static const int threshold = [] {
    constexpr int kFallback = 4;
    if (!gtk_display_available()) return kFallback;
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings) return kFallback;
    gint value = 0;
    g_object_get(settings, "gtk-dnd-drag-threshold", &value, nullptr);
    return value > 0 ? int(value) : kFallback;
  }();
  return threshold;
}

void pump_toolkit_events()
{
  if (!started) return;
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

std::string gtk_text(const std::u16string& text)
{
  std::string out(utf8_bytes_max(text.size()), '\0');
  out.resize(utf16_to_utf8(text.data(), text.size(), out.data(), out.size()));
  return out;
}
