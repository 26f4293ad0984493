/*
 * Defines the engine slot's accessor over a null-object default, and a namespace-scope object that
 * lists the slot.
 */
#include "runtime/scenario_services.h"

#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::core {

service_slot<scenario_engine_t>& scenario_engine()
{
  return null_object_slot<scenario_engine_t, null_scenario_engine_t>();
}
const slot_listing listed_scenario_engine{scenario_engine};

}  // namespace tobiro::core
