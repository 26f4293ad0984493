/*
 * Clears the state of a game run in one fixed sequence: process objects and battle guides first,
 * then the store's sections and streams, then the loaded tables and the caches that go with them.
 * Work owned by the camp, the battle and the sound goes through the reset_steps slot, whose calls
 * are interleaved with the local steps.
 */
#include "game_data/store/data_reset.h"

#include "game_data/bt_config.h"
#include "game_data/bt_param.h"
#include "game_data/game_mode.h"
#include "game_data/static_tables.h"
#include "game_data/store/current_difficulty.h"
#include "game_data/store/game_data_blob.h"
#include "game_data/store/game_data_store.h"
#include "game_data/store/price_curve.h"
#include "game_data/store/storage_settings.h"
#include "game_data/store/value_tables.h"
#include "game_data/text/bt_text.h"
#include "tlib/fld_file.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::data {

namespace {

// The comma fold runs left to right, so tables are unloaded in the order they are passed.
template <class... Tables>
void unload(Tables&... tables)
{
  (fld_unload(tables), ...);
}

}  // namespace

// The slot starts with the do-nothing steps, so reset_all can call through it before the real ones
// are installed.
service_slot<reset_steps_t>& reset_steps() { return null_object_slot<reset_steps_t, null_reset_steps_t>(); }
const slot_listing listed_reset_steps{reset_steps};

void reset_all()
{
  reset_steps_t& steps = *reset_steps();
  steps.release_process_objects();
  steps.clear_battle_guides();
  reset_result();
  game_data_store_t& store = game_data_store();
  store.dungeon.reset();
  store.dung2.reset();
  store.status.reset();
  set_integer_value(player_turns_entry, 0);
  clear_per_id_streams();
  clear_stored_seed();
  reset_store();
  store.battle.clear();
  unload(unit_table(), grow_table(), level_table(), skill_table(), master_table(), shop_table(), exchange_table(),
         floor_table(), passive_table(), condition_table(), difficulty_table());
  // The difficulty cache points into difficulty_table, unloaded just above, so its pointer must be
  // dropped before the next query.
  reset_current_difficulty();
  unload(maze_table(), capture_table(), deviltry_table(), remover_table(), dropped_table(), dropped_kaeraz1_table(),
         dropped_kaeraz2_table(), dropped_kodoku1_table(), dropped_veryeasy_table(), dropped_easy_table(),
         dropped_normal_table(), dropped_hard_table(), dropped_nightmare_table());
  unload(buildup_table());
  steps.clear_battle_item_counts();
  unload(expansion_table());
  bt_param_reset();
  request_storage_settings_again();
  reset_price_curve_table();
  reset_game_mode();
  steps.drop_sound_effects();
  steps.release_presentation_tables();
  battle::bt_text_release();
  unload(singly_table(), effect_table());
  // While actor_table_held() is true, the actor table is left loaded through the reset.
  if (!actor_table_held()) unload(actor_table());
  steps.release_battle_tables();
  bt_config_reset();
}

}  // namespace tobiro::data
