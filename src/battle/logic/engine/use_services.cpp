/*
 * Provides the slot, whose default service is built before it and destroyed after it.
 */
#include "battle/logic/engine/use_services.h"

namespace tobiro::battle::logic {

service_slot<use_services_t>& use_services()
{
  static use_services_t none;
  static service_slot<use_services_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::logic
