#include "battle/unit/visibility_rule.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::unit {

service_slot<visibility_rule_t>& visibility_rule()
{
  static visibility_rule_t none;
  static service_slot<visibility_rule_t> slot(none);
  return slot;
}
const slot_listing listed_visibility_rule{visibility_rule};

}  // namespace tobiro::battle::unit
