/*
 * Supplies the `use_services_t` slot with `null_use_services_t` as its null object and passes its
 * accessor to a `slot_listing`.
 */
#include "battle/logic/use_services.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<use_services_t>& use_services() { return null_object_slot<use_services_t, null_use_services_t>(); }
const slot_listing listed_use_services{use_services};

}  // namespace tobiro::battle::logic
