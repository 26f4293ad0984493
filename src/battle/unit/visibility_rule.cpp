#include "battle/unit/visibility_rule.h"

namespace tobiro::battle::unit {

service_slot<visibility_rule_t>& visibility_rule()
{
  static visibility_rule_t none;
  static service_slot<visibility_rule_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::unit
