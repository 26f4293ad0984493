#include "battle/logic/actions/actor_exit.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<actor_exit_t>& actor_exit()
{
  static actor_exit_t none;
  static service_slot<actor_exit_t> slot(none);
  return slot;
}
const slot_listing listed_actor_exit{actor_exit};

}  // namespace tobiro::battle::logic
