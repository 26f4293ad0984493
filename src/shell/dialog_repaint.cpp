/*
 * Repaints the game window while a GLib loop is running. An SDL event watch sets an atomic flag,
 * and a GLib timeout pumps SDL's events and calls the installed repainter if the flag was set. A
 * nonzero source id means started, so a second start or stop does nothing.
 */
#include "shell/dialog_repaint.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

#include <SDL.h>
#include <glib.h>

#include <atomic>

namespace {

constexpr guint kFramePeriodMs = 16;

// Events may be pushed from other threads, so the watch only notes.
std::atomic<bool> exposed{false};
guint repaint_source = 0;

int note_exposure(void*, SDL_Event* e)
{
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
  return 0;
}

gboolean repaint_when_exposed(gpointer)
{
  SDL_PumpEvents();
  // Reading and clearing in one step merges several exposures into one repaint and keeps one that
  // arrives during the repaint for the next tick.
  if (exposed.exchange(false)) dialog_repaint()->repaint();
  return G_SOURCE_CONTINUE;
}

}  // namespace

service_slot<dialog_repainter>& dialog_repaint() { return null_object_slot<dialog_repainter, null_dialog_repainter>(); }
const slot_listing listed_dialog_repaint{dialog_repaint};

void StartDialogRepaint()
{
  if (repaint_source != 0) return;
  exposed = false;
  SDL_AddEventWatch(note_exposure, nullptr);
  repaint_source = g_timeout_add(kFramePeriodMs, repaint_when_exposed, nullptr);
}

void StopDialogRepaint()
{
  if (repaint_source == 0) return;
  g_source_remove(repaint_source);
  repaint_source = 0;
  SDL_DelEventWatch(note_exposure, nullptr);
}
