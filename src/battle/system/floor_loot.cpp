#include "battle/system/floor_loot.h"

namespace tobiro::battle {

service_slot<floor_loot_t>& floor_loot()
{
  static floor_loot_t none;
  static service_slot<floor_loot_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
