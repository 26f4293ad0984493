/*
 * Reads and writes the stored pad choice and lists the pads it can name. ReadPadIdentity takes the
 * state value and tells a port from a device by the size of the stored bytes, and EnumeratePads
 * supplies the ports and devices to choose from.
 */
#include "shell/pad_settings.h"

#include "foundation/registry.h"
#include "platform/input/xinput.h"
#include "shell/settings.h"

#include <cstring>

namespace xi = platform::xinput;

pad_settings_t ReadPadSettings()
{
  pad_settings_t result;
  settings::PadEnable = 1;
  settings::read(settings::PadEnable);
  result.enabled = settings::PadEnable != 0;
  int32_t state = 0;
  DWORD size = 0;
  // A missing value, one of another size and a stored 0 all count as not chosen.
  result.chosen =
      ReadRegistryValue(u"main", u"PadState", &state, sizeof state, &size) && size == sizeof state && state != 0;
  return result;
}

void StorePadState(int32_t value, settings_write write)
{
  settings::PadState = value;
  // The setting in memory has changed by now even when nothing is written.
  if (value == 0 && !RegistryValueExists(u"main", u"PadState")) return;
  settings::store(settings::PadState, write);
}

pad_identity_t ReadPadIdentity(int32_t pad_state)
{
  pad_identity_t identity;
  if (pad_state <= 0) return identity;
  identity.kind = pad_identity_kind::nothing_stored;
  uint8_t stored[16] = {};
  DWORD size = 0;
  if (!ReadRegistryValue(u"main", u"PadIdentity", stored, sizeof stored, &size)) return identity;
  // 4 bytes are a port number and 16 a device GUID; with another size the kind stays
  // nothing_stored.
  if (size == 4) {
    std::memcpy(&identity.port, stored, 4);
    identity.kind = pad_identity_kind::xinput_port;
  } else if (size == 16) {
    std::memcpy(identity.guid.data(), stored, 16);
    identity.kind = pad_identity_kind::dinput_instance;
  }
  return identity;
}

pad_entries EnumeratePads()
{
  pad_entries found;
  for (uint32_t port = 0; port < xi::XUSER_MAX_COUNT; ++port) {
    xi::XINPUT_CAPABILITIES caps;
    const uint32_t answer = xi::XInputGetCapabilities(port, xi::XINPUT_FLAG_GAMEPAD, &caps);
    // An empty port is still listed; one that gives another error is left out.
    if (answer == ERROR_SUCCESS || answer == xi::ERROR_DEVICE_NOT_CONNECTED)
      found.xinput.push_back({port, answer == ERROR_SUCCESS});
  }
  for (const platform::dinput::device_instance& device : platform::dinput::enumerate_joysticks()) {
    // A device that cannot be opened is not offered.
    std::unique_ptr<platform::dinput::joystick_device> opened;
    if (FAILED(platform::dinput::joystick_device::create(device.guid, opened))) continue;
    found.dinput.push_back({device.guid, device.instance_name, uint32_t(opened->info().joystick_id)});
  }
  return found;
}
