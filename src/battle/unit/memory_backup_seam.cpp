/*
 * Pairs the memory backup's service slot with its null implementation and enters the slot's
 * accessor in a slot listing.
 */
#include "battle/unit/memory_backup_seam.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::unit {

service_slot<memory_backup_t>& memory_backup() { return null_object_slot<memory_backup_t, null_memory_backup_t>(); }
const slot_listing listed_memory_backup{memory_backup};

}  // namespace tobiro::battle::unit
