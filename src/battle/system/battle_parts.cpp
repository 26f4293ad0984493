/*
 * Hands out the null-object slot holding the parts maker and enters that accessor in the slot
 * listing.
 */
#include "battle/system/battle_parts.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<battle_parts_maker_t>& battle_parts_maker() { return null_object_slot<battle_parts_maker_t>(); }
const slot_listing listed_battle_parts_maker{battle_parts_maker};

}  // namespace tobiro::battle
