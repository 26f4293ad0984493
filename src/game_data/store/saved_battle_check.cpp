#include "game_data/store/saved_battle_check.h"
#include "foundation/slot_listing.h"

namespace tobiro::data {

service_slot<saved_battle_check_t>& saved_battle_check()
{
  static saved_battle_check_t takes_all;
  static service_slot<saved_battle_check_t> slot(takes_all);
  return slot;
}
const slot_listing listed_saved_battle_check{saved_battle_check};

}  // namespace tobiro::data
