/*
 * Defines the shared floors slot, with null_floors_t as its fallback, and lists it.
 */
#include "game_data/floor/running_floor.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<floors_t>& floors() { return null_object_slot<floors_t, null_floors_t>(); }
const slot_listing listed_floors{floors};

}  // namespace tobiro::battle
