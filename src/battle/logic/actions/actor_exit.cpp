/*
 * Defines the actor exit slot with its null object as the default, and lists it during static
 * initialization.
 */
#include "battle/logic/actions/actor_exit.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<actor_exit_t>& actor_exit() { return null_object_slot<actor_exit_t, null_actor_exit_t>(); }
const slot_listing listed_actor_exit{actor_exit};

}  // namespace tobiro::battle::logic
