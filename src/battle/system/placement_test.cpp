#include "battle/system/placement_test.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<placement_rule_t>& placement_rule()
{
  static placement_rule_t none;
  static service_slot<placement_rule_t> slot(none);
  return slot;
}
const slot_listing listed_placement_rule{placement_rule};

population_t::placement_test_t placement_test(const system_t& system)
{
  return [&system](const info::unitinf_t& record, horizontal_t<int> cell) {
    return placement_rule()->allows(system, record, cell);
  };
}

}  // namespace tobiro::battle
