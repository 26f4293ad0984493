/*
 * Provides the slot for the window activity service and an implementation that compares the main
 * window with the platform's active window.
 */
#include "runtime/window_activity.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "platform/active_window.h"
#include "shell/main_window.h"

namespace tobiro::core {

service_slot<window_activity_t>& window_activity()
{
  return null_object_slot<window_activity_t, null_window_activity_t>();
}
const slot_listing listed_window_activity{window_activity};

namespace {

class system_activity final : public window_activity_t {
 public:
  bool main_window_active() override
  {
    SDL_Window* window = main_window::window_sdl();
    // Without the null test, a missing main window would match a null active window.
    return window && platform::input::active_window() == window;
  }
};

}  // namespace

window_activity_t& system_window_activity()
{
  static system_activity activity;
  return activity;
}

}  // namespace tobiro::core
