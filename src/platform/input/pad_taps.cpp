/*
 * An SDL event watch notes each button press under the pad's instance id, and the take functions
 * hand the notes over and clear them. Joystick and controller presses are kept apart, so taking
 * one kind leaves the other. One mutex guards the whole map.
 */
#include "platform/input/pad_taps.h"

#include <SDL.h>

#include <map>
#include <mutex>
#include <utility>

namespace platform::pad_taps {
namespace {

struct taps {
  std::bitset<128> joystick;
  std::uint32_t controller = 0;
};

// Events may be pushed from another thread than the one reading the pads.
std::mutex& lock()
{
  static std::mutex m;
  return m;
}

std::map<std::int32_t, taps>& pressed()
{
  static std::map<std::int32_t, taps> by_instance;
  return by_instance;
}

int SDLCALL note_press(void*, SDL_Event* event)
{
  // The button is a byte and can reach 255, while bitset::set throws from 128 on. The 32 below
  // likewise keeps the shift within the mask.
  if (event->type == SDL_JOYBUTTONDOWN && event->jbutton.button < 128) {
    std::lock_guard guard(lock());
    pressed()[event->jbutton.which].joystick.set(event->jbutton.button);
  } else if (event->type == SDL_CONTROLLERBUTTONDOWN && event->cbutton.button < 32) {
    std::lock_guard guard(lock());
    pressed()[event->cbutton.which].controller |= 1u << event->cbutton.button;
  }
  return 1;
}

}  // namespace

void watch()
{
  // Removing the watch first keeps repeated calls from registering it twice.
  SDL_DelEventWatch(note_press, nullptr);
  SDL_AddEventWatch(note_press, nullptr);
}

std::bitset<128> take_joystick_buttons(std::int32_t instance)
{
  std::lock_guard guard(lock());
  auto found = pressed().find(instance);
  if (found == pressed().end()) return {};
  const std::bitset<128> buttons = found->second.joystick;
  found->second.joystick.reset();
  return buttons;
}

std::uint32_t take_controller_buttons(std::int32_t instance)
{
  std::lock_guard guard(lock());
  auto found = pressed().find(instance);
  if (found == pressed().end()) return 0;
  return std::exchange(found->second.controller, 0u);
}

void forget_all()
{
  std::lock_guard guard(lock());
  pressed().clear();
}

}  // namespace platform::pad_taps
