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

// Mouse buttons 0 (left) to 4 (fifth): down now; down in the previous poll
// and up now, or up before and down now. Other indices are never down.
bool button_held(int button);
bool button_released(int button);
bool button_pressed(int button);
// Pad button table entry 0 to 127 (pad button n is entry n - 1) down now.
bool pad_held(int index);
// A binding code's low byte down now: kind 1 a key (or its other-hand
// twin), kind 2 a pad button number above 0; any other kind is never held.
bool binding_held(int kind, std::uint32_t code);

// The typed characters end in the word, without regard to case; a match
// empties the buffer. A null word empties it and never matches.
bool typed_word_matches(const char* word);

// The next representable double above x; NaN and +infinity stay.
double next_up(double x);

}  // namespace tobiro::battle
