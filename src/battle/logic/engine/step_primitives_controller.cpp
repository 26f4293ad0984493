#include "battle/logic/engine/step_primitives_controller.h"

namespace tobiro::battle::logic {

service_slot<step_controller_t>& step_controller()
{
  static step_controller_t null_controller;
  static service_slot<step_controller_t> slot(null_controller);
  return slot;
}

}  // namespace tobiro::battle::logic
