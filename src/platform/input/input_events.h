#pragma once
// Turns SDL's input and focus events into the window messages (and raw input
// reports) that the game's window procedure and input object read, and
// answers the asynchronous key-state questions from SDL's device state.
#include "platform/window_message.h"

#include <SDL_events.h>
#include <vector>

namespace platform::input {

// Appends the messages an SDL event stands for; nothing for other events.
// Raw reports go first, as the system delivers them before key messages.
void translate_event(const SDL_Event& event, std::vector<window_message>& out);

// Bit 15 set while the key (a virtual-key code, mouse buttons included) is
// physically down.
int16_t async_key_state(int vk);

// The mouse-key flags (MK_*) of the current device state.
uint32_t mouse_key_flags();

// Whether the desktop swaps the primary and secondary mouse buttons; the
// desktop already applies the swap before events reach us, so this is 0.
int swap_mouse_buttons();

// Whether a mouse with a wheel is present.
bool mouse_has_wheel();

}  // namespace platform::input
