/*
 * Calls a plain function from GTK's main loop every 100 ms until the timer is killed.
 */
#include "platform/dialog_timer.h"

#include "platform/gtk_display.h"

#include <gtk/gtk.h>

namespace {

gboolean run_timer(gpointer procedure)
{
  // The function pointer travelled as GLib's user data and is cast back here.
  reinterpret_cast<void (*)()>(procedure)();
  return G_SOURCE_CONTINUE;
}

}  // namespace

uintptr_t set_dialog_timer(void*, void (*procedure)())
{
  if (!gtk_display_available() || !procedure) return 0;
  return g_timeout_add(100, run_timer, reinterpret_cast<gpointer>(procedure));
}

void kill_dialog_timer(void*, uintptr_t id)
{
  if (id != 0) g_source_remove(guint(id));
}
