/*
 * Provides the slot for the skill engine, paired with the engine that changes nothing, and a
 * listing object for it.
 */
#include "battle/logic/actions/skill_engine_seam.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<skill_engine_t>& skill_engine() { return null_object_slot<skill_engine_t, null_skill_engine_t>(); }
const slot_listing listed_skill_engine{skill_engine};

}  // namespace tobiro::battle::logic
