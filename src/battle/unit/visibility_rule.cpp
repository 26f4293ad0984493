/*
 * Holds the slot through which units reach the visibility rule, with the null rule as its
 * fallback.
 */
#include "battle/unit/visibility_rule.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::unit {

service_slot<visibility_rule_t>& visibility_rule()
{
  return null_object_slot<visibility_rule_t, null_visibility_rule_t>();
}
const slot_listing listed_visibility_rule{visibility_rule};

}  // namespace tobiro::battle::unit
