#include "battle/system/player_panels.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<player_panels_t>& player_panels()
{
  static player_panels_t none;
  static service_slot<player_panels_t> slot(none);
  return slot;
}
const slot_listing listed_player_panels{player_panels};

}  // namespace tobiro::battle
