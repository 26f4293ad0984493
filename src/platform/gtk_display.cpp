#include "platform/gtk_display.h"

#include "platform/utf.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

namespace {

bool started = false;

}  // namespace

bool gtk_display_available()
{
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "offscreen") == 0) return false;
  static const bool ready = gtk_init_check(nullptr, nullptr);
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
