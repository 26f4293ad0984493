#include "battle/system/player_panels.h"

namespace tobiro::battle {

service_slot<player_panels_t>& player_panels()
{
  static player_panels_t none;
  static service_slot<player_panels_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
