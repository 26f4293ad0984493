#include "shell/shell_services.h"

#include "shell/null_services.h"

#include <utility>

namespace {

null_device_service null_device;
null_input_service null_input;
null_sound_service null_sound;
null_text_service null_text;
null_scenario_service null_scenario;
null_frame_service null_frame;
null_desktop_service null_desktop;
null_window_command_service null_window_commands;
null_system_menu_service null_system_menu;

}  // namespace

shell_services::shell_services()
    : device_(&null_device),
      input_(&null_input),
      sound_(&null_sound),
      text_(&null_text),
      scenario_(&null_scenario),
      frame_(&null_frame),
      desktop_(&null_desktop),
      window_commands_(&null_window_commands),
      system_menu_(&null_system_menu)
{
}

device_service& shell_services::install(device_service& service) { return *std::exchange(device_, &service); }
input_service& shell_services::install(input_service& service) { return *std::exchange(input_, &service); }
sound_service& shell_services::install(sound_service& service) { return *std::exchange(sound_, &service); }
text_service& shell_services::install(text_service& service) { return *std::exchange(text_, &service); }
scenario_service& shell_services::install(scenario_service& service) { return *std::exchange(scenario_, &service); }
frame_service& shell_services::install(frame_service& service) { return *std::exchange(frame_, &service); }
desktop_service& shell_services::install(desktop_service& service) { return *std::exchange(desktop_, &service); }

window_command_service& shell_services::install(window_command_service& service)
{
  return *std::exchange(window_commands_, &service);
}

system_menu_service& shell_services::install(system_menu_service& service)
{
  return *std::exchange(system_menu_, &service);
}

shell_services& services()
{
  static shell_services instance;
  return instance;
}
