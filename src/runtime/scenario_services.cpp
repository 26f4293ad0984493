#include "runtime/scenario_services.h"

#include "foundation/slot_listing.h"

namespace tobiro::core {

service_slot<scenario_engine_t>& scenario_engine()
{
  static scenario_engine_t none;
  static service_slot<scenario_engine_t> slot(none);
  return slot;
}
const slot_listing listed_scenario_engine{scenario_engine};

}  // namespace tobiro::core
