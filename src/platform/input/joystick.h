#pragma once
// Joysticks that are not game controllers, in DirectInput's shape: axes
// scaled into a settable range, the hat as a point-of-view angle in
// hundredths of a degree (0xFFFFFFFF when centred) and 0x80 button bytes.
#include "platform/win_types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _SDL_Joystick;

namespace platform::dinput {

constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000C);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001E);
constexpr HRESULT DIERR_UNPLUGGED = static_cast<HRESULT>(0x80040209);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154);

struct DIJOYSTATE2 {
  int32_t lX, lY, lZ, lRx, lRy, lRz;
  int32_t rglSlider[2];
  uint32_t rgdwPOV[4];
  uint8_t rgbButtons[128];
  int32_t lVX, lVY, lVZ, lVRx, lVRy, lVRz;
  int32_t rglVSlider[2];
  int32_t lAX, lAY, lAZ, lARx, lARy, lARz;
  int32_t rglASlider[2];
  int32_t lFX, lFY, lFZ, lFRx, lFRy, lFRz;
  int32_t rglFSlider[2];
};
static_assert(sizeof(DIJOYSTATE2) == 272);

struct DIDEVCAPS {
  uint32_t dwSize, dwFlags, dwDevType, dwAxes, dwButtons, dwPOVs;
  uint32_t dwFFSamplePeriod, dwFFMinTimeResolution, dwFirmwareRevision, dwHardwareRevision, dwFFDriverVersion;
};
constexpr uint32_t DIDC_ATTACHED = 1;
constexpr uint32_t DI8DEVTYPE_JOYSTICK = 0x14, DI8DEVTYPE_GAMEPAD = 0x15;

using device_guid = std::array<uint8_t, 16>;

struct device_instance {
  device_guid guid{};
  int joystick_id = 0;  // order among the attached joysticks
  std::string product_name;
  std::string instance_name;
};

// Attached joysticks that SDL does not treat as game controllers.
std::vector<device_instance> enumerate_joysticks();

class joystick_device {
 public:
  static HRESULT create(const device_guid& guid, std::unique_ptr<joystick_device>& out);
  ~joystick_device();

  HRESULT acquire();
  HRESULT unacquire();
  HRESULT poll();
  HRESULT get_state(DIJOYSTATE2& state);
  HRESULT get_capabilities(DIDEVCAPS& caps) const;
  const device_instance& info() const { return info_; }
  int axis_count() const { return axis_count_; }
  // Sets the reported range of one axis (0-based object index).
  HRESULT set_axis_range(int axis, int32_t minimum, int32_t maximum);
  std::pair<int32_t, int32_t> axis_range(int axis) const;

 private:
  joystick_device(_SDL_Joystick* joystick, device_instance info);

  _SDL_Joystick* joystick_;
  device_instance info_;
  int axis_count_ = 0;
  bool acquired_ = false;
  std::array<std::pair<int32_t, int32_t>, 8> ranges_;
};

}  // namespace platform::dinput
