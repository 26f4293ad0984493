#pragma once
// Game controllers as XInput-shaped pads on user ports 0-3. A controller
// takes the lowest free port when first seen and keeps it while attached.
#include "platform/win_types.h"

#include <cstdint>

namespace platform::xinput {

constexpr DWORD ERROR_DEVICE_NOT_CONNECTED = 1167;
constexpr uint32_t XUSER_MAX_COUNT = 4;
constexpr uint32_t XINPUT_FLAG_GAMEPAD = 1;

constexpr uint16_t XINPUT_GAMEPAD_DPAD_UP = 0x0001, XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr uint16_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004, XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr uint16_t XINPUT_GAMEPAD_START = 0x0010, XINPUT_GAMEPAD_BACK = 0x0020;
constexpr uint16_t XINPUT_GAMEPAD_LEFT_THUMB = 0x0040, XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr uint16_t XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100, XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr uint16_t XINPUT_GAMEPAD_A = 0x1000, XINPUT_GAMEPAD_B = 0x2000;
constexpr uint16_t XINPUT_GAMEPAD_X = 0x4000, XINPUT_GAMEPAD_Y = 0x8000;

struct XINPUT_GAMEPAD {
  uint16_t wButtons = 0;
  uint8_t bLeftTrigger = 0, bRightTrigger = 0;
  int16_t sThumbLX = 0, sThumbLY = 0, sThumbRX = 0, sThumbRY = 0;
};

struct XINPUT_STATE {
  uint32_t dwPacketNumber = 0;
  XINPUT_GAMEPAD Gamepad;
};

struct XINPUT_CAPABILITIES {
  uint8_t Type = 0, SubType = 0;
  uint16_t Flags = 0;
  XINPUT_GAMEPAD Gamepad;
};

// Thumb Y axes point up, as the game expects; triggers run 0-255.
uint32_t XInputGetState(uint32_t user, XINPUT_STATE* state);
uint32_t XInputGetCapabilities(uint32_t user, uint32_t flags, XINPUT_CAPABILITIES* caps);

}  // namespace platform::xinput
