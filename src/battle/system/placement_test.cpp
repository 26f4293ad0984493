/*
 * Gives access to the placement rule's slot and wraps the rule as a test for the placement
 * searches.
 */
#include "battle/system/placement_test.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<placement_rule_t>& placement_rule() { return null_object_slot<placement_rule_t, null_placement_rule_t>(); }
const slot_listing listed_placement_rule{placement_rule};

population_t::placement_test_t placement_test(const system_t& system)
{
  // The system is held by reference and must outlive the test; the rule is looked up at each call.
  return [&system](const info::unitinf_t& record, horizontal_t<int> cell) {
    return placement_rule()->allows(system, record, cell);
  };
}

}  // namespace tobiro::battle
