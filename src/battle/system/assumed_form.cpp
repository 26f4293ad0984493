#include "battle/system/assumed_form.h"

namespace tobiro::battle {

service_slot<assumed_form_rule_t>& assumed_form_rule()
{
  static assumed_form_rule_t none;
  static service_slot<assumed_form_rule_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
