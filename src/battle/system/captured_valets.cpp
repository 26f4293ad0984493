/*
 * Holds the slot in function-local statics, made on first call, so the static listing can refer to
 * it during start-up.
 */
#include "battle/system/captured_valets.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<captured_valets_t>& captured_valets()
{
  static captured_valets_t none;
  static service_slot<captured_valets_t> slot(none);
  return slot;
}
const slot_listing listed_captured_valets{captured_valets};

}  // namespace tobiro::battle
