#include "battle/controller/hud_menu_maker.h"

namespace tobiro::battle {

service_slot<hud_menu_maker_t>& hud_menu_maker()
{
  static hud_menu_maker_t none;
  static service_slot<hud_menu_maker_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
