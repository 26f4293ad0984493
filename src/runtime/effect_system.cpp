#include "runtime/effect_system.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::core {

effect_switches_t effect_switches;

service_slot<effect_system_t>& effect_system() { return null_object_slot<effect_system_t, null_effect_system_t>(); }
const slot_listing listed_effect_system{effect_system};

}  // namespace tobiro::core
