/*
 * Presents SDL game controllers as pads on four fixed ports. Both public calls check their
 * arguments, start the SDL subsystem if needed, bring the ports up to date and only then look at
 * the requested port, so plugging and unplugging is noticed during a poll. The port table and the
 * list of plain joysticks last between calls. A state read merges the buttons held now with the
 * presses pad_taps has kept.
 */
#include "platform/input/xinput.h"

#include "platform/input/pad_taps.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <vector>

namespace platform::xinput {
namespace {

std::array<SDL_GameController*, XUSER_MAX_COUNT> ports{};

bool ensure_subsystem()
{
  // The pads are read like the system's pad interfaces: whatever window has
  // the focus. The input object itself clears everything while ours has not.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  pad_taps::watch();
  return true;
}

bool in_a_port(SDL_JoystickID id)
{
  // Compares instance ids because device indices can shift when a device is unplugged.
  return std::any_of(ports.begin(), ports.end(), [id](SDL_GameController* c) {
    return c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
  });
}

// Attached joysticks already found not to be game controllers. Asking SDL
// looks the device up among every mapping, which is the costliest part of a
// poll; the answer stays the same while the device stays attached, and an
// instance id is never given to another device.
std::vector<SDL_JoystickID> plain_joysticks;

bool is_plain_joystick(SDL_JoystickID id)
{
  return std::find(plain_joysticks.begin(), plain_joysticks.end(), id) != plain_joysticks.end();
}

void forget_detached_plain_joysticks(int count)
{
  std::erase_if(plain_joysticks, [count](SDL_JoystickID id) {
    for (int i = 0; i < count; ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return false;
    return true;
  });
}

// Drops detached controllers and gives new ones the lowest free ports.
void refresh_ports()
{
  SDL_GameControllerUpdate();
  for (auto& c : ports) {
    // Closing comes before the search for a free port, so a new controller can take a port vacated
    // in the same poll.
    if (c && !SDL_GameControllerGetAttached(c)) {
      SDL_GameControllerClose(c);
      c = nullptr;
    }
  }
  const int count = SDL_NumJoysticks();
  // With three ids kept and two devices attached, at least one id must be stale. A stale id in a
  // shorter list does no harm, as it matches no device.
  if (static_cast<int>(plain_joysticks.size()) > count) forget_detached_plain_joysticks(count);
  for (int i = 0; i < count; ++i) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    if (in_a_port(id) || is_plain_joystick(id)) continue;
    if (!SDL_IsGameController(i)) {
      plain_joysticks.push_back(id);
      continue;
    }
    // A failed open stores null, so the port stays free and the next poll tries again.
    auto free_port = std::find(ports.begin(), ports.end(), nullptr);
    if (free_port == ports.end()) return;
    *free_port = SDL_GameControllerOpen(i);
  }
}

// SDL's stick Y grows downwards. Negating as int matters at the end of the range: -32768 becomes
// 32768, which the clamp brings to 32767 instead of letting it wrap back to -32768.
int16_t up_positive(int16_t value) { return static_cast<int16_t>(std::clamp(-int{value}, -32768, 32767)); }

// Half a pull, 16384, gives 16384 * 255 / 32767 = 127 after rounding down, and 32767 gives exactly
// 255. Negative values count as released.
uint8_t trigger(int16_t value) { return static_cast<uint8_t>(std::clamp(int{value}, 0, 32767) * 255 / 32767); }

}  // namespace

uint32_t XInputGetState(uint32_t user, XINPUT_STATE* state)
{
  if (user >= XUSER_MAX_COUNT || !state) return ERROR_BAD_ARGUMENTS;
  if (!ensure_subsystem()) return ERROR_DEVICE_NOT_CONNECTED;
  refresh_ports();
  SDL_GameController* c = ports[user];
  if (!c) return ERROR_DEVICE_NOT_CONNECTED;
  struct button_bit {
    SDL_GameControllerButton button;
    uint16_t bit;
  };
  static constexpr button_bit kButtons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
      {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
      {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
      {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
      {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
      {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
  };
  XINPUT_GAMEPAD pad;
  // Taking clears the kept presses, so a quick tap shows up in one read only, even when the same
  // port is read twice in a frame.
  const std::uint32_t tapped =
      pad_taps::take_controller_buttons(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)));
  for (const auto& b : kButtons)
    if (SDL_GameControllerGetButton(c, b.button) || ((tapped >> b.button) & 1)) pad.wButtons |= b.bit;
  pad.bLeftTrigger = trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
  pad.bRightTrigger = trigger(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
  pad.sThumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
  pad.sThumbLY = up_positive(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
  pad.sThumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
  pad.sThumbRY = up_positive(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
  // Counted in the caller's struct, and raised by every successful read whether or not the input
  // changed.
  ++state->dwPacketNumber;
  state->Gamepad = pad;
  return ERROR_SUCCESS;
}

uint32_t XInputGetCapabilities(uint32_t user, uint32_t, XINPUT_CAPABILITIES* caps)
{
  if (user >= XUSER_MAX_COUNT || !caps) return ERROR_BAD_ARGUMENTS;
  if (!ensure_subsystem()) return ERROR_DEVICE_NOT_CONNECTED;
  refresh_ports();
  if (!ports[user]) return ERROR_DEVICE_NOT_CONNECTED;
  *caps = {};
  caps->Type = 1;     // game pad
  caps->SubType = 1;  // standard controller
  return ERROR_SUCCESS;
}

}  // namespace platform::xinput
