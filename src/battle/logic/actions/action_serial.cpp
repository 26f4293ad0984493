/*
 * Both counters live as globals and rise through one helper.
 */
#include "battle/logic/actions/action_serial.h"

#include <cstdint>

namespace tobiro::battle::logic {
namespace {

std::uint32_t advance(std::uint32_t& counter)
{
  // The largest value, 4294967295, is followed by 1, where plain unsigned addition would wrap to
  // 0.
  counter = counter == UINT32_MAX ? 1 : counter + 1;
  return counter;
}

}  // namespace

std::uint32_t action_serial = 0;
std::uint32_t effect_serial = 0;
std::uint32_t current_use_serial = 0;

std::uint32_t take_action_serial() { return advance(action_serial); }

std::uint32_t take_effect_serial() { return advance(effect_serial); }

}  // namespace tobiro::battle::logic
