#pragma once
// A window message as the window delivers it to the window procedure; the
// message numbers are in platform/window_messages.h.
#include "platform/window_messages.h"

#include <cstdint>

namespace platform {

struct window_message {
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

constexpr intptr_t make_lparam(int low, int high)
{
  return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(low)) |
                               (static_cast<uint32_t>(static_cast<uint16_t>(high)) << 16));
}
constexpr int16_t low_word(intptr_t value) { return static_cast<int16_t>(value & 0xFFFF); }
constexpr int16_t high_word(intptr_t value) { return static_cast<int16_t>((value >> 16) & 0xFFFF); }

}  // namespace platform
