#include "battle/controller/hud_menu_maker.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<hud_menu_maker_t>& hud_menu_maker()
{
  static hud_menu_maker_t none;
  static service_slot<hud_menu_maker_t> slot(none);
  return slot;
}
const slot_listing listed_hud_menu_maker{hud_menu_maker};

}  // namespace tobiro::battle
