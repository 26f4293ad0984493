#include "game_data/store/running_battle.h"
#include "foundation/slot_listing.h"

namespace tobiro::data {

service_slot<running_battle_t>& running_battle()
{
  static null_running_battle_t none;
  static service_slot<running_battle_t> slot(none);
  return slot;
}
const slot_listing listed_running_battle{running_battle};

}  // namespace tobiro::data
