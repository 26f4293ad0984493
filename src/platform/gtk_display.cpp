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
