#pragma once
// What the scenario's frame, commands and flags call in the parts built on
// top of them or beside them. Each part is a small interface reached
// through its slot; until a part is installed, its null implementation
// (script/null_script_services.h) answers as the game does without that
// part, so no caller tests for a missing one. The system menu is reached
// through the shell's service (shell/shell_services.h).
//
// Every part, whether built in this library (the message window, the
// backlog, the reading modes, the scene, the save points) or above it (the
// saving side, the gallery, the effects, the battle), is installed by the
// program's wiring (src/app). Add a method only when a caller needs it.
#include "foundation/service_slot.h"
#include "script/script_service_interfaces.h"

service_slot<message_window_service>& scenario_message_window();
service_slot<backlog_service>& scenario_backlog();
service_slot<reading_mode_service>& scenario_reading_modes();
service_slot<scene_service>& scenario_scene();
service_slot<save_point_service>& scenario_save_points();
service_slot<save_data_service>& scenario_save_data();
service_slot<effect_service>& scenario_effects();
service_slot<gallery_service>& scenario_gallery();
service_slot<battle_service>& scenario_battle();
