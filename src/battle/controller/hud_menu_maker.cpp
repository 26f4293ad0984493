/*
 * Defines the menu maker's slot on the null maker and lists it through a namespace-scope object.
 */
#include "battle/controller/hud_menu_maker.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<hud_menu_maker_t>& hud_menu_maker() { return null_object_slot<hud_menu_maker_t, null_hud_menu_maker_t>(); }
const slot_listing listed_hud_menu_maker{hud_menu_maker};

}  // namespace tobiro::battle
