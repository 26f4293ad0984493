#pragma once
// Pad buttons pressed since the pad was last read. The pads are read once a
// frame from their current state, so a button pressed and released between
// two reads would be lost; the event stream still carries the press, and
// this keeps it until the next read.
#include <bitset>
#include <cstdint>

namespace platform::pad_taps {

// Listens to the event stream; cheap to repeat, and needed again after SDL
// restarted its event loop.
void watch();

// The buttons of the joystick (by instance id) that went down since the
// last take: joystick button indices, and game-controller buttons.
std::bitset<128> take_joystick_buttons(std::int32_t instance);
std::uint32_t take_controller_buttons(std::int32_t instance);

// Drops every press kept: the pads' input is not wanted now (another window
// has the focus, the input is resynchronised).
void forget_all();

}  // namespace platform::pad_taps
