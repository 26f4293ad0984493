/*
 * Gives out one shared slot, built on the first call, that starts with the base object's empty
 * answers.
 */
#include "battle/turn/procedure/turn_skill_uses.h"

namespace tobiro::battle::turn {

service_slot<turn_skill_uses_t>& turn_skill_uses()
{
  static turn_skill_uses_t none;
  static service_slot<turn_skill_uses_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::turn
