#include "game_data/floor/running_floor.h"

namespace tobiro::battle {

service_slot<floors_t>& floors()
{
  static null_floors_t none;
  static service_slot<floors_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
