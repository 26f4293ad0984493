#include "battle/logic/actions/skill_engine_seam.h"

namespace tobiro::battle::logic {

service_slot<skill_engine_t>& skill_engine()
{
  static skill_engine_t none;
  static service_slot<skill_engine_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::logic
