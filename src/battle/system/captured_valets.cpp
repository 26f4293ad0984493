#include "battle/system/captured_valets.h"

namespace tobiro::battle {

service_slot<captured_valets_t>& captured_valets()
{
  static captured_valets_t none;
  static service_slot<captured_valets_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
