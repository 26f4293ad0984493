/*
 * Returns the same slot on every call, built on first use from none.
 */
#include "battle/stage/cockpit_maker.h"

namespace tobiro::Interface {

service_slot<cockpit_maker_t>& cockpit_maker()
{
  static cockpit_maker_t none;
  static service_slot<cockpit_maker_t> slot(none);
  return slot;
}

}  // namespace tobiro::Interface
