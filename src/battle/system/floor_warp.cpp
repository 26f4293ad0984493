#include "battle/system/floor_warp.h"

namespace tobiro::battle {

service_slot<floor_warp_t>& floor_warp()
{
  static floor_warp_t none;
  static service_slot<floor_warp_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
