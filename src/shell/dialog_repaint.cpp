#include "shell/dialog_repaint.h"

#include <SDL.h>
#include <glib.h>

#include <atomic>

namespace {

constexpr guint kFramePeriodMs = 16;

// Events may be pushed from other threads, so the watch only notes.
std::atomic<bool> exposed{false};
guint repaint_source = 0;
dialog_repainter no_repaint;
dialog_repainter* repainter = &no_repaint;

int note_exposure(void*, SDL_Event* e)
{
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_EXPOSED) exposed = true;
  return 0;
}

gboolean repaint_when_exposed(gpointer)
{
  SDL_PumpEvents();
  if (exposed.exchange(false)) repainter->repaint();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void SetDialogRepaint(dialog_repainter& with) { repainter = &with; }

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
