#include "battle/turn/ai/unit_turns.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<unit_turns_t>& unit_turns()
{
  static unit_turns_t none;
  static service_slot<unit_turns_t> slot(none);
  return slot;
}
const slot_listing listed_unit_turns{unit_turns};

}  // namespace tobiro::battle::turn
