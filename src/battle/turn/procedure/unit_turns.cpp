/*
 * Holds the one slot for unit turns, first filled with a plain unit_turns_t.
 */
#include "battle/turn/procedure/unit_turns.h"

namespace tobiro::battle::turn {

service_slot<unit_turns_t>& unit_turns()
{
  static unit_turns_t none;
  static service_slot<unit_turns_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::turn
