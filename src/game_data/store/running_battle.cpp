#include "game_data/store/running_battle.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::data {

service_slot<running_battle_t>& running_battle() { return null_object_slot<running_battle_t, null_running_battle_t>(); }
const slot_listing listed_running_battle{running_battle};

}  // namespace tobiro::data
