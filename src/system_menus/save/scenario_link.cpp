/*
 * Provides the service slots through which saving and loading reach the scenario and the game-data
 * store, each paired with a null class.
 */
#include "system_menus/save/scenario_link.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

// Position 0 with no records is what a save stores while no link is installed.
uint32_t null_scenario_save_link::replay_position() { return 0; }
std::vector<uint8_t> null_scenario_save_link::replay_records() { return {}; }
void null_scenario_save_link::replay_after_load(uint32_t, std::vector<uint8_t>) {}
void null_scenario_save_link::reset_for_load() {}
void null_scenario_save_link::write_pending_snapshot(int) {}
void null_scenario_save_link::queue_auto_snapshot(int) {}

service_slot<scenario_save_link>& scenario_link()
{
  return null_object_slot<scenario_save_link, null_scenario_save_link>();
}
// Passes the accessor function itself, not the slot it returns.
const slot_listing listed_scenario_link{scenario_link};

service_slot<game_data_codec_t>& game_data_codec()
{
  return null_object_slot<game_data_codec_t, null_game_data_codec_t>();
}
const slot_listing listed_game_data_codec{game_data_codec};
