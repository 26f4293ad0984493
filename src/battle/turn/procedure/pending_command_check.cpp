#include "battle/turn/procedure/pending_command_check.h"

namespace tobiro::battle::turn {

service_slot<pending_command_check_t>& pending_command_check()
{
  static pending_command_check_t none;
  static service_slot<pending_command_check_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle::turn
