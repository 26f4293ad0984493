/*
 * Keeps posted reports in a ring of 256 slots and names them by handles that count up from 1, so a
 * new report overwrites the one posted 256 earlier. Registration only sets flags; post does not
 * look at them.
 */
#include "platform/input/raw_input.h"

#include <array>
#include <cstddef>

namespace platform::raw_input {
namespace {

bool mouse_registered = false;
bool keyboard_registered = false;

constexpr std::size_t kKept = 256;
std::array<report, kKept> reports;
intptr_t next_handle = 1;

}  // namespace

bool register_device(uint16_t usage_page, uint16_t usage)
{
  if (usage_page != USAGE_PAGE_GENERIC) return false;
  if (usage == USAGE_MOUSE) return mouse_registered = true;
  if (usage == USAGE_KEYBOARD) return keyboard_registered = true;
  return false;
}

void unregister_device(uint16_t usage_page, uint16_t usage)
{
  if (usage_page != USAGE_PAGE_GENERIC) return;
  if (usage == USAGE_MOUSE) mouse_registered = false;
  if (usage == USAGE_KEYBOARD) keyboard_registered = false;
}

bool is_registered(uint16_t usage)
{
  return usage == USAGE_MOUSE ? mouse_registered : usage == USAGE_KEYBOARD && keyboard_registered;
}

intptr_t post(const report& r)
{
  const intptr_t handle = next_handle++;
  if (next_handle <= 0) next_handle = 1;
  reports[static_cast<std::size_t>(handle) % kKept] = r;
  return handle;
}

bool get_data(intptr_t handle, report& out)
{
  // With next_handle at 300, handles 44 to 299 are still held; the slot of 43 was reused by 299,
  // so 43 is refused.
  if (handle <= 0 || handle >= next_handle || next_handle - handle > static_cast<intptr_t>(kKept)) return false;
  out = reports[static_cast<std::size_t>(handle) % kKept];
  return true;
}

}  // namespace platform::raw_input
