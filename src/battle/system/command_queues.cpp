#include "battle/system/command_queues.h"

namespace tobiro::battle {

service_slot<command_queues_t>& command_queues()
{
  static command_queues_t none;
  static service_slot<command_queues_t> slot(none);
  return slot;
}

}  // namespace tobiro::battle
