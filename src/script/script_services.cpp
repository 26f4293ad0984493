/*
 * Defines one slot accessor for each scenario service, and beside it a listing object built from
 * that accessor. Every accessor pairs an interface with its null implementation, so scenario code
 * can call a part through its slot before the program installs the real one. A new service needs
 * the same pair of definitions here and its declaration in the header.
 */
#include "script/script_services.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"
#include "script/null_script_services.h"

service_slot<message_window_service>& scenario_message_window()
{
  return null_object_slot<message_window_service, null_message_window_service>();
}
// The listing receives the accessor function rather than the slot's present content, so installing
// a service later does not change what was passed.
const slot_listing listed_scenario_message_window{scenario_message_window};

service_slot<backlog_service>& scenario_backlog() { return null_object_slot<backlog_service, null_backlog_service>(); }
const slot_listing listed_scenario_backlog{scenario_backlog};

service_slot<reading_mode_service>& scenario_reading_modes()
{
  return null_object_slot<reading_mode_service, null_reading_mode_service>();
}
const slot_listing listed_scenario_reading_modes{scenario_reading_modes};

service_slot<scene_service>& scenario_scene() { return null_object_slot<scene_service, null_scene_service>(); }
const slot_listing listed_scenario_scene{scenario_scene};

service_slot<save_point_service>& scenario_save_points()
{
  return null_object_slot<save_point_service, null_save_point_service>();
}
const slot_listing listed_scenario_save_points{scenario_save_points};

service_slot<save_data_service>& scenario_save_data()
{
  return null_object_slot<save_data_service, null_save_data_service>();
}
const slot_listing listed_scenario_save_data{scenario_save_data};

service_slot<effect_service>& scenario_effects() { return null_object_slot<effect_service, null_effect_service>(); }
const slot_listing listed_scenario_effects{scenario_effects};

service_slot<gallery_service>& scenario_gallery() { return null_object_slot<gallery_service, null_gallery_service>(); }
const slot_listing listed_scenario_gallery{scenario_gallery};

service_slot<battle_service>& scenario_battle() { return null_object_slot<battle_service, null_battle_service>(); }
const slot_listing listed_scenario_battle{scenario_battle};
