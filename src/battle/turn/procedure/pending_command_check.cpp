#include "battle/turn/procedure/pending_command_check.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<pending_command_check_t>& pending_command_check()
{
  static pending_command_check_t none;
  static service_slot<pending_command_check_t> slot(none);
  return slot;
}
const slot_listing listed_pending_command_check{pending_command_check};

}  // namespace tobiro::battle::turn
