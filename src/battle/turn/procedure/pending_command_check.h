// Whether the battle's controller holds a command that must run before
// the other units act. Stays empty: the position record a free use would
// leave has no defined end, and kept for good it would stop every later
// turn of the others, so the controller keeps none.
#pragma once

#include "foundation/service_slot.h"

namespace tobiro::battle {
class system_t;
}

namespace tobiro::battle::turn {

class pending_command_check_t {
 public:
  virtual ~pending_command_check_t() = default;
  virtual bool has_pending_command(system_t& system) = 0;
};

// No command is pending.
class null_pending_command_check_t : public pending_command_check_t {
 public:
  bool has_pending_command(system_t&) override { return false; }
};

service_slot<pending_command_check_t>& pending_command_check();

}  // namespace tobiro::battle::turn
