/*
 * Provides the slot for the player panels service, with the null service as its fallback, and
 * lists it.
 */
#include "battle/system/player_panels.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<player_panels_t>& player_panels() { return null_object_slot<player_panels_t, null_player_panels_t>(); }
const slot_listing listed_player_panels{player_panels};

}  // namespace tobiro::battle
