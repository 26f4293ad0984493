#include "battle/system/floor_loot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<floor_loot_t>& floor_loot()
{
  static floor_loot_t none;
  static service_slot<floor_loot_t> slot(none);
  return slot;
}
const slot_listing listed_floor_loot{floor_loot};

}  // namespace tobiro::battle
