#include "system_menus/system_menu/menu_environment.h"

#include "platform/posted_messages.h"
#include "script/scene/scenario_sounds.h"
#include "shell/frame_control.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"

#include <algorithm>

void (*system_sound_player)(const char16_t* name) = PlayScenarioSound;

void ResyncMenuInput()
{
  services().input().sync_state(frame_control.paused != 0);
  flush_input_messages();
}

double MenuScreenScale() { return std::min(main_window::screen_width / 1280.0, main_window::screen_height / 720.0); }
