/*
 * Presents SDL joysticks through a DirectInput-style interface, leaving out devices that SDL
 * recognises as game controllers. enumerate_joysticks lists them with a GUID, and
 * joystick_device::create opens the one whose GUID is passed back. The device must then be
 * acquired before poll, which refreshes SDL's state, and get_state, which converts that state into
 * a DIJOYSTATE2. A pad that has been unplugged makes acquire, poll and get_state fail with
 * DIERR_UNPLUGGED.
 */
#include "platform/input/joystick.h"

#include "platform/input/pad_taps.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace platform::dinput {
namespace {

bool ensure_subsystem()
{
  // The pads are read like the system's pad interfaces: whatever window has
  // the focus. The input object itself clears everything while ours has not.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_WasInit(SDL_INIT_JOYSTICK)) return true;
  return SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

// SDL derives this GUID from the kind of device, so two identical pads can share one; create then
// opens the first match.
device_guid guid_of(int device_index)
{
  const SDL_JoystickGUID sdl_guid = SDL_JoystickGetDeviceGUID(device_index);
  device_guid guid;
  std::memcpy(guid.data(), sdl_guid.data, guid.size());
  return guid;
}

// Directions are hundredths of a degree clockwise from up. A centred hat, or a combination not
// listed, gives 0xFFFFFFFF.
uint32_t pov_of_hat(Uint8 hat)
{
  switch (hat) {
    case SDL_HAT_UP:
      return 0;
    case SDL_HAT_RIGHTUP:
      return 4500;
    case SDL_HAT_RIGHT:
      return 9000;
    case SDL_HAT_RIGHTDOWN:
      return 13500;
    case SDL_HAT_DOWN:
      return 18000;
    case SDL_HAT_LEFTDOWN:
      return 22500;
    case SDL_HAT_LEFT:
      return 27000;
    case SDL_HAT_LEFTUP:
      return 31500;
    default:
      return 0xFFFFFFFFu;
  }
}

// Maps -32768..32767 linearly onto the range: for -1000..1000, the value 0 gives -1000 + 32768 *
// 2000 / 65535 = 0. The 64-bit arithmetic is needed because the product can exceed 32 bits.
int32_t scale_axis(int16_t value, std::pair<int32_t, int32_t> range)
{
  const int64_t span = int64_t{range.second} - range.first;
  return static_cast<int32_t>(range.first + (int64_t{value} + 32768) * span / 65535);
}

}  // namespace

std::vector<device_instance> enumerate_joysticks()
{
  std::vector<device_instance> found;
  if (!ensure_subsystem()) return found;
  SDL_JoystickUpdate();
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    // Skipped devices take no id. create skips and counts the same way, so both give a pad the
    // same joystick_id as long as the device list is unchanged.
    if (SDL_IsGameController(i)) continue;
    device_instance d;
    d.guid = guid_of(i);
    d.joystick_id = static_cast<int>(found.size());
    const char* name = SDL_JoystickNameForIndex(i);
    // SDL may have no name to give, and a string must not be built from null.
    d.product_name = name ? name : "";
    d.instance_name = d.product_name;
    found.push_back(std::move(d));
  }
  return found;
}

// Clears out first, so it stays null on every failure. DIERR_DEVICENOTREG means no match, E_FAIL
// that SDL could not start or open the pad.
HRESULT joystick_device::create(const device_guid& guid, std::unique_ptr<joystick_device>& out)
{
  out.reset();
  if (!ensure_subsystem()) return E_FAIL;
  const int count = SDL_NumJoysticks();
  int id = 0;
  for (int i = 0; i < count; ++i) {
    if (SDL_IsGameController(i)) continue;
    if (guid_of(i) == guid) {
      SDL_Joystick* joystick = SDL_JoystickOpen(i);
      if (!joystick) return E_FAIL;
      device_instance info;
      info.guid = guid;
      info.joystick_id = id;
      const char* name = SDL_JoystickName(joystick);
      info.product_name = name ? name : "";
      info.instance_name = info.product_name;
      // The new device takes over the open handle and closes it in its destructor.
      out.reset(new joystick_device(joystick, std::move(info)));
      return S_OK;
    }
    ++id;
  }
  return DIERR_DEVICENOTREG;
}

joystick_device::joystick_device(_SDL_Joystick* joystick, device_instance info)
    : joystick_(joystick), info_(std::move(info))
{
  // get_state has eight axis slots, so further axes are ignored.
  axis_count_ = std::min(SDL_JoystickNumAxes(joystick_), 8);
  ranges_.fill({0, 65535});
}

joystick_device::~joystick_device() { SDL_JoystickClose(joystick_); }

HRESULT joystick_device::acquire()
{
  if (!SDL_JoystickGetAttached(joystick_)) return DIERR_UNPLUGGED;
  acquired_ = true;
  return S_OK;
}

HRESULT joystick_device::unacquire()
{
  acquired_ = false;
  return S_OK;
}

HRESULT joystick_device::poll()
{
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (!SDL_JoystickGetAttached(joystick_)) return DIERR_UNPLUGGED;
  pad_taps::watch();
  SDL_JoystickUpdate();
  return S_OK;
}

// Reads the state SDL last refreshed, without updating it here. On failure the caller's structure
// is left untouched.
HRESULT joystick_device::get_state(DIJOYSTATE2& state)
{
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (!SDL_JoystickGetAttached(joystick_)) return DIERR_UNPLUGGED;
  std::memset(&state, 0, sizeof state);
  int32_t* axes[8] = {&state.lX,  &state.lY,  &state.lZ,           &state.lRx,
                      &state.lRy, &state.lRz, &state.rglSlider[0], &state.rglSlider[1]};
  // Slots beyond the pad's own axes keep the zero from the memset.
  for (int a = 0; a < axis_count_; ++a) *axes[a] = scale_axis(SDL_JoystickGetAxis(joystick_, a), ranges_[a]);
  const int hats = SDL_JoystickNumHats(joystick_);
  // Missing hats must be written as centred, since a zero would mean up.
  for (int h = 0; h < 4; ++h) state.rgdwPOV[h] = h < hats ? pov_of_hat(SDL_JoystickGetHat(joystick_, h)) : 0xFFFFFFFFu;
  const int buttons = std::min(SDL_JoystickNumButtons(joystick_), 128);
  const std::bitset<128> tapped = pad_taps::take_joystick_buttons(SDL_JoystickInstanceID(joystick_));
  // A button counts as down if it is held now or flagged by pad_taps.
  for (int b = 0; b < buttons; ++b) state.rgbButtons[b] = (SDL_JoystickGetButton(joystick_, b) || tapped[b]) ? 0x80 : 0;
  return S_OK;
}

// Works without acquiring, and caps the counts at the limits get_state uses.
HRESULT joystick_device::get_capabilities(DIDEVCAPS& caps) const
{
  std::memset(&caps, 0, sizeof caps);
  caps.dwSize = sizeof caps;
  caps.dwFlags = SDL_JoystickGetAttached(joystick_) ? DIDC_ATTACHED : 0;
  caps.dwDevType = DI8DEVTYPE_JOYSTICK | (1u << 8);
  caps.dwAxes = static_cast<uint32_t>(axis_count_);
  caps.dwButtons = static_cast<uint32_t>(std::min(SDL_JoystickNumButtons(joystick_), 128));
  caps.dwPOVs = static_cast<uint32_t>(std::min(SDL_JoystickNumHats(joystick_), 4));
  caps.dwFirmwareRevision = SDL_JoystickGetFirmwareVersion(joystick_);
  caps.dwHardwareRevision = SDL_JoystickGetProductVersion(joystick_);
  return S_OK;
}

// Requires minimum below maximum, which keeps the span in scale_axis positive. The new range
// applies from the next get_state.
HRESULT joystick_device::set_axis_range(int axis, int32_t minimum, int32_t maximum)
{
  if (axis < 0 || axis >= axis_count_ || minimum >= maximum) return E_INVALIDARG;
  ranges_[axis] = {minimum, maximum};
  return S_OK;
}

// An invalid axis gives {0, 0}, which set_axis_range would never accept as a real range.
std::pair<int32_t, int32_t> joystick_device::axis_range(int axis) const
{
  return axis >= 0 && axis < axis_count_ ? ranges_[axis] : std::pair<int32_t, int32_t>{0, 0};
}

}  // namespace platform::dinput
