/*
 * Creates the controller's slot on first use, starting from a default whose check answers false,
 * and lists it.
 */
#include "battle/logic/engine/step_primitives_controller.h"
#include "foundation/slot_listing.h"

namespace tobiro::battle::logic {

service_slot<step_controller_t>& step_controller()
{
  static step_controller_t null_controller;
  static service_slot<step_controller_t> slot(null_controller);
  return slot;
}
const slot_listing listed_step_controller{step_controller};

}  // namespace tobiro::battle::logic
