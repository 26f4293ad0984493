/*
 * Ties the skill service slot to its null object and names the accessor in a namespace-scope
 * listing constant.
 */
#include "battle/turn/ai/turn_skill_uses.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<turn_skill_uses_t>& turn_skill_uses()
{
  return null_object_slot<turn_skill_uses_t, null_turn_skill_uses_t>();
}
const slot_listing listed_turn_skill_uses{turn_skill_uses};

}  // namespace tobiro::battle::turn
