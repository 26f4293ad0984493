/*
 * Ties the unit turn service slot to its null object and names the accessor in a listing constant.
 */
#include "battle/turn/ai/unit_turns.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::turn {

service_slot<unit_turns_t>& unit_turns() { return null_object_slot<unit_turns_t, null_unit_turns_t>(); }
const slot_listing listed_unit_turns{unit_turns};

}  // namespace tobiro::battle::turn
