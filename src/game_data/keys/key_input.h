// The polled keyboard and pad state as the binding tests read it. A
// modifier key answers to both its left-hand and right-hand key; key 0 and
// pad codes outside 1 to 127 are never down.
#pragma once

#include <cstdint>

namespace tobiro::battle {

inline constexpr int kKeyboardDevice = 1;
inline constexpr int kPadDevice = 2;
inline constexpr int kBothDevices = -1;

bool code_held(int device, std::uint16_t code);
// Whether the code is down now (current) or was at the previous poll.
bool code_down(int device, std::uint16_t code, bool current);
bool code_pressed(int device, std::uint16_t code);
bool code_released(int device, std::uint16_t code);

}  // namespace tobiro::battle
