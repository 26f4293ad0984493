#include "battle/logic/use_services.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<use_services_t>& use_services()
{
  static use_services_t none;
  static service_slot<use_services_t> slot(none);
  return slot;
}
const slot_listing listed_use_services{use_services};

}  // namespace tobiro::battle::logic
