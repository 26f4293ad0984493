#include "battle/system/floor_warp.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<floor_warp_t>& floor_warp()
{
  static floor_warp_t none;
  static service_slot<floor_warp_t> slot(none);
  return slot;
}
const slot_listing listed_floor_warp{floor_warp};

}  // namespace tobiro::battle
