#include "game_data/floor/running_floor.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<floors_t>& floors()
{
  static null_floors_t none;
  static service_slot<floors_t> slot(none);
  return slot;
}
const slot_listing listed_floors{floors};

}  // namespace tobiro::battle
