// The battle controller's yes/no check that a unit's step asks. No rule of
// the controller gives the check a meaning, so nothing installs one and the
// check is false.
#pragma once

#include "foundation/service_slot.h"

namespace tobiro::battle::logic {

class step_controller_t {
 public:
  virtual ~step_controller_t() = default;
  virtual bool controller_step_check() { return false; }
};

service_slot<step_controller_t>& step_controller();

}  // namespace tobiro::battle::logic
