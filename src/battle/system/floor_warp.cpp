/*
 * Provides the shared slot for the warp service, with the implementation without warp points as
 * its null object.
 */
#include "battle/system/floor_warp.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<floor_warp_t>& floor_warp() { return null_object_slot<floor_warp_t, null_floor_warp_t>(); }
const slot_listing listed_floor_warp{floor_warp};

}  // namespace tobiro::battle
