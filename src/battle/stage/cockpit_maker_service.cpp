#include "battle/stage/cockpit_maker_service.h"
#include "foundation/slot_listing.h"

namespace tobiro::Interface {

service_slot<cockpit_maker_t>& cockpit_maker()
{
  static cockpit_maker_t none;
  static service_slot<cockpit_maker_t> slot(none);
  return slot;
}
const slot_listing listed_cockpit_maker{cockpit_maker};

}  // namespace tobiro::Interface
