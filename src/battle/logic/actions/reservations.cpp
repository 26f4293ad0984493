#include "battle/logic/actions/reservations.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<reservations_t>& reservations()
{
  static reservations_t none;
  static service_slot<reservations_t> slot(none);
  return slot;
}
const slot_listing listed_reservations{reservations};

}  // namespace tobiro::battle::logic
