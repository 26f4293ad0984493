#include "battle/controller/console_link.h"

#include "foundation/slot_listing.h"

namespace tobiro::battle {

service_slot<console_runner_t>& console_runner()
{
  static console_runner_t none;
  static service_slot<console_runner_t> slot(none);
  return slot;
}
const slot_listing listed_console_runner{console_runner};

}  // namespace tobiro::battle
