#pragma once
// Messages posted to the main window from any thread: they travel through
// SDL's event queue (which is thread-safe) and come out of the main loop's
// event translation as window messages.
#include "platform/win_types.h"
#include "platform/window_message.h"

#include <SDL_events.h>

// Posts a message; false when the queue refused it.
bool post_window_message(UINT message, WPARAM wparam, LPARAM lparam);

// A mouse message at a client point with the button and modifier flags
// (MK_*), and a key-down of a virtual key as the keyboard posts it.
bool post_mouse_message(UINT message, WPARAM flags, POINT client);
bool post_key_down(UINT vk);

// The posted message an SDL event carries; false for other events.
bool posted_message_of(const SDL_Event& event, platform::window_message& out);

// Drops the keyboard messages (WM_KEYFIRST to WM_UNICHAR), then the mouse
// button and wheel messages (WM_LBUTTONDOWN to WM_MOUSEHWHEEL) waiting in
// the queue, from the devices and posted alike. A quit request stays.
void flush_input_messages();
