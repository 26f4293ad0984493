#include "battle/logic/actions/action_serial.h"

#include <cstdint>

namespace tobiro::battle::logic {

std::uint32_t action_serial = 0;
std::uint32_t current_use_serial = 0;

std::uint32_t take_action_serial()
{
  action_serial = action_serial == UINT32_MAX ? 1 : action_serial + 1;
  return action_serial;
}

}  // namespace tobiro::battle::logic
