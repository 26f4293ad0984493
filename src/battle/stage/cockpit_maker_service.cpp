/*
 * Ties the cockpit maker slot to its null maker and enters its accessor in a slot_listing.
 */
#include "battle/stage/cockpit_maker_service.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

service_slot<cockpit_maker_t>& cockpit_maker() { return null_object_slot<cockpit_maker_t, null_cockpit_maker_t>(); }
const slot_listing listed_cockpit_maker{cockpit_maker};

}  // namespace tobiro::Interface
