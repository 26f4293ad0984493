#include "battle/logic/actions/skill_engine_seam.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<skill_engine_t>& skill_engine()
{
  static skill_engine_t none;
  static service_slot<skill_engine_t> slot(none);
  return slot;
}
const slot_listing listed_skill_engine{skill_engine};

}  // namespace tobiro::battle::logic
