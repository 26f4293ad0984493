#include "game_data/store/saved_battle_check.h"

namespace tobiro::data {

service_slot<saved_battle_check_t>& saved_battle_check()
{
  static saved_battle_check_t takes_all;
  static service_slot<saved_battle_check_t> slot(takes_all);
  return slot;
}

}  // namespace tobiro::data
