/*
 * Gives the reservations service a slot with null_reservations_t as its null object, and builds a
 * slot_listing from the accessor.
 */
#include "battle/logic/actions/reservations.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<reservations_t>& reservations() { return null_object_slot<reservations_t, null_reservations_t>(); }
const slot_listing listed_reservations{reservations};

}  // namespace tobiro::battle::logic
