#pragma once
// This frame's keys, mouse buttons and pad as the scenario reads them from
// the input back end: held, or just pressed (down now, up in the frame
// before). Everything reads as released without an input back end.
#include <cstdint>

bool Pressed(int vk);
bool Down(int vk);
bool MousePressed(int button);
bool MouseDown(int button);
bool PadPressed(int button);
bool PadDown(int button);
// Both mouse deltas of this frame are non-zero.
bool MouseMoved();
// A press or a key repeat fired this frame for an arrow key, a direction of
// the numeric pad or of the pad's stick.
bool DirectionFired();
// The player's key of the key-assignment entry (0 to 11) pushed this frame.
bool KeyAssignment(std::int32_t entry);
// Nine tenths of the stick's range, at least 1.
std::int32_t StickThreshold();
std::int32_t StickX();
std::int32_t StickY();
