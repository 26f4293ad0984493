/*
 * Gives access to the slot that holds the effects' observer, and enters that accessor in the slot
 * listing during static initialisation.
 */
#include "effects/effect_observer.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::effects {

service_slot<effect_observer>& effect_observation()
{
  return null_object_slot<effect_observer, null_effect_observer>();
}
const slot_listing listed_effect_observation{effect_observation};

}  // namespace tobiro::effects
