/*
 * Both slots are built on first use, after the null object they start with, which is therefore
 * destroyed later than its slot.
 */
#include "battle/controller/cell_displays.h"
#include "battle/controller/hud_menu_maker.h"

namespace tobiro::battle {

service_slot<cell_displays_t>& cell_displays()
{
  static cell_displays_t none;
  static service_slot<cell_displays_t> slot(none);
  return slot;
}

service_slot<hud_menu_maker_t>& hud_menu_maker()
{
  static hud_menu_maker_t none;
  static service_slot<hud_menu_maker_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
