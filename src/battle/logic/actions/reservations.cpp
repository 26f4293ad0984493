#include "battle/logic/actions/reservations.h"

namespace tobiro::battle::logic {

service_slot<reservations_t>& reservations()
{
  static reservations_t none;
  static service_slot<reservations_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::logic
