#include "runtime/system_pointer.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "platform/pointer.h"
#include "shell/main_window.h"

namespace tobiro::input_info {

service_slot<system_pointer_t>& system_pointer() { return null_object_slot<system_pointer_t, null_system_pointer_t>(); }
const slot_listing listed_system_pointer{system_pointer};

namespace {

// The window may show the back buffer smaller or larger than it is, on a
// desktop too small for it or after the player resized the window.
class window_pointer final : public system_pointer_t {
 public:
  client_point_t position() override
  {
    POINT p{};
    GetCursorPos(&p);
    if (SDL_Window* window = main_window::window_sdl()) {
      ScreenToClient(window, &p);
      p = ClientToBuffer(window, main_window::screen_width, main_window::screen_height, p);
    }
    return client_point_t{int(p.x), int(p.y)};
  }
};

}  // namespace

system_pointer_t& window_system_pointer()
{
  static window_pointer pointer;
  return pointer;
}

}  // namespace tobiro::input_info
