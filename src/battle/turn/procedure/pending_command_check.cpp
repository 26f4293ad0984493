/*
 * Sets up the service slot for the pending-command check, with the null check as its default, and
 * lists it.
 */
#include "battle/turn/procedure/pending_command_check.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<pending_command_check_t>& pending_command_check()
{
  return null_object_slot<pending_command_check_t, null_pending_command_check_t>();
}
const slot_listing listed_pending_command_check{pending_command_check};

}  // namespace tobiro::battle::turn
