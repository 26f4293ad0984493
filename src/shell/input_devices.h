// The command mask that names input devices when they are acquired,
// released or polled; bit 2 is the pad.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kInputPad = 4;
inline constexpr std::uint32_t kAllInputDevices = 7;
