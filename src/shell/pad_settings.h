#pragma once
// The stored pad choice: whether pads are used, whether one pad is chosen,
// and which one (an XInput port or a DirectInput instance), and the pads
// that can be chosen.
#include "foundation/settings_write.h"
#include "platform/input/joystick.h"

#include <cstdint>
#include <string>
#include <vector>

enum class pad_identity_kind : uint32_t { automatic = 0, nothing_stored = 1, xinput_port = 2, dinput_instance = 3 };

struct pad_identity_t {
  platform::dinput::device_guid guid{};
  uint32_t port = 0;
  pad_identity_kind kind = pad_identity_kind::automatic;
};

struct pad_settings_t {
  bool enabled = true;
  bool chosen = false;
};

// Set at start-up: `PadEnable` is on and a pad device was set up. The
// camp's key configuration then asks first which device to configure.
inline bool pad_in_use = false;

// `PadEnable` (missing counts as on) and whether `PadState` is stored and
// non-zero.
pad_settings_t ReadPadSettings();
// Writes `PadState`, except a 0 where none is stored.
void StorePadState(int32_t value, settings_write write = settings_write::flushed);
// The pad a `PadState` value and the stored `PadIdentity` name.
pad_identity_t ReadPadIdentity(int32_t pad_state);

struct xinput_pad_entry {
  uint32_t port = 0;
  bool connected = false;
};
struct dinput_pad_entry {
  platform::dinput::device_guid guid{};
  std::string instance_name;
  uint32_t joystick_id = 0;
};
// The pads of one enumeration: the four XInput ports (listed whether or
// not a pad is plugged in) and the other attached game controllers.
struct pad_entries {
  std::vector<xinput_pad_entry> xinput;
  std::vector<dinput_pad_entry> dinput;
};
pad_entries EnumeratePads();
