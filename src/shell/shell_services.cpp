/*
 * Defines the accessors through which the shell reaches the services above it. Each accessor names
 * an interface and its null implementation and returns the slot that null_object_slot supplies for
 * that pair. The constant after each accessor is built from the function itself, not from the slot
 * it returns, and being a namespace-scope const it is private to this file. A new service
 * therefore needs both definitions here, the accessor and its slot_listing, besides its
 * declaration in the header.
 */
#include "shell/shell_services.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "shell/null_services.h"

service_slot<device_service>& shell_device() { return null_object_slot<device_service, null_device_service>(); }
const slot_listing listed_shell_device{shell_device};

service_slot<input_service>& shell_input() { return null_object_slot<input_service, null_input_service>(); }
const slot_listing listed_shell_input{shell_input};

service_slot<sound_service>& shell_sound() { return null_object_slot<sound_service, null_sound_service>(); }
const slot_listing listed_shell_sound{shell_sound};

service_slot<text_service>& shell_text() { return null_object_slot<text_service, null_text_service>(); }
const slot_listing listed_shell_text{shell_text};

service_slot<scenario_service>& shell_scenario() { return null_object_slot<scenario_service, null_scenario_service>(); }
const slot_listing listed_shell_scenario{shell_scenario};

service_slot<frame_service>& shell_frame() { return null_object_slot<frame_service, null_frame_service>(); }
const slot_listing listed_shell_frame{shell_frame};

service_slot<desktop_service>& shell_desktop() { return null_object_slot<desktop_service, null_desktop_service>(); }
const slot_listing listed_shell_desktop{shell_desktop};

service_slot<window_command_service>& shell_window_commands()
{
  return null_object_slot<window_command_service, null_window_command_service>();
}
const slot_listing listed_shell_window_commands{shell_window_commands};

service_slot<system_menu_service>& shell_system_menu()
{
  return null_object_slot<system_menu_service, null_system_menu_service>();
}
const slot_listing listed_shell_system_menu{shell_system_menu};
