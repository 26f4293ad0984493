#pragma once
// What the shell's start-up, window and frame call in the layers above it.
// The shell sits below the back ends, the scenario and the modes, so it
// reaches them through these small interfaces, one slot per service. Until
// the program installs a service, its null implementation
// (shell/null_services.h) answers: it behaves as the game does when that
// service is absent, so no caller tests for a missing service.
//
// To add a service: declare its interface in shell/service_interfaces.h,
// give it a null implementation in shell/null_services.{h,cpp} and a slot
// here, and install the real one in src/app/game_wiring.cpp (the only place
// that wires services). Add a method only when a caller needs it.
#include "foundation/service_slot.h"
#include "shell/service_interfaces.h"

service_slot<device_service>& shell_device();
service_slot<input_service>& shell_input();
service_slot<sound_service>& shell_sound();
service_slot<text_service>& shell_text();
service_slot<scenario_service>& shell_scenario();
service_slot<frame_service>& shell_frame();
service_slot<desktop_service>& shell_desktop();
service_slot<window_command_service>& shell_window_commands();
service_slot<system_menu_service>& shell_system_menu();
