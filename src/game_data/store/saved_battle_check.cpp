/*
 * Provides the slot for the saved battle check, with the accepting null check as its default
 * object.
 */
#include "game_data/store/saved_battle_check.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::data {

service_slot<saved_battle_check_t>& saved_battle_check()
{
  return null_object_slot<saved_battle_check_t, null_saved_battle_check_t>();
}
const slot_listing listed_saved_battle_check{saved_battle_check};

}  // namespace tobiro::data
