#include "runtime/effect_system.h"
#include "foundation/slot_listing.h"

namespace tobiro::core {

effect_switches_t effect_switches;

service_slot<effect_system_t>& effect_system()
{
  static null_effect_system_t none;
  static service_slot<effect_system_t> slot(none);
  return slot;
}
const slot_listing listed_effect_system{effect_system};

}  // namespace tobiro::core
