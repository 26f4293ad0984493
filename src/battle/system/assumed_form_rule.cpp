#include "battle/system/assumed_form_rule.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<assumed_form_rule_t>& assumed_form_rule()
{
  static assumed_form_rule_t none;
  static service_slot<assumed_form_rule_t> slot(none);
  return slot;
}
const slot_listing listed_assumed_form_rule{assumed_form_rule};

}  // namespace tobiro::battle
