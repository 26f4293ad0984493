#include "battle/logic/actions/actor_exit.h"

namespace tobiro::battle::logic {

service_slot<actor_exit_t>& actor_exit()
{
  static actor_exit_t none;
  static service_slot<actor_exit_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::logic
