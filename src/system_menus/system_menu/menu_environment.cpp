/*
 * Supplies the menu pages with sound, fresh input and a scale; the sound goes through a slot that
 * holds a silent null object by default, so callers need no null check.
 */
#include "system_menus/system_menu/menu_environment.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "platform/posted_messages.h"
#include "script/scene/scenario_sounds.h"
#include "shell/frame_control.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"

#include <algorithm>

service_slot<system_sound_t>& system_sound() { return null_object_slot<system_sound_t, null_system_sound_t>(); }
const slot_listing listed_system_sound{system_sound};

namespace {

class scenario_sound final : public system_sound_t {
 public:
  void play(const char16_t* name) override { PlayScenarioSound(name); }
};

}  // namespace

system_sound_t& scenario_system_sound()
{
  static scenario_sound sound;
  return sound;
}

void ResyncMenuInput()
{
  // The device state is synced first, then the messages already queued are dropped.
  shell_input()->sync_state(frame_control.paused != 0);
  flush_input_messages();
}

// A 1920 x 1200 screen gives min(1.5, 1.667) = 1.5.
double MenuScreenScale() { return std::min(main_window::screen_width / 1280.0, main_window::screen_height / 720.0); }
