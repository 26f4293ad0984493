/*
 * Gives the console runner its service slot, backed by the null runner, and enters it in a slot
 * listing.
 */
#include "battle/controller/console_link.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<console_runner_t>& console_runner() { return null_object_slot<console_runner_t, null_console_runner_t>(); }
const slot_listing listed_console_runner{console_runner};

}  // namespace tobiro::battle
