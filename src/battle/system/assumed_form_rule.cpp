#include "battle/system/assumed_form_rule.h"
#include "foundation/null_object_slot.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<assumed_form_rule_t>& assumed_form_rule()
{
  return null_object_slot<assumed_form_rule_t, null_assumed_form_rule_t>();
}
const slot_listing listed_assumed_form_rule{assumed_form_rule};

}  // namespace tobiro::battle
