// 10 ms thread timers with callbacks. A timer belongs to the thread that
// registered it: its callback runs only from pump_callback_timers on that
// thread, which the thread's message loop calls.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

using timer_callback = void (*)(UINT_PTR id, void* context);

constexpr double kCallbackTimerPeriod = 0.010;  // seconds

// Timer id, or 0 (a null callback sets ERROR_INVALID_PARAMETER).
UINT_PTR set_callback_timer(timer_callback callback, void* context);

// Removes the timer; returns how many entries were removed (0 or 1).
std::size_t kill_callback_timer(UINT_PTR id);

// Runs the due timers of the calling thread, each at most once; callbacks run
// outside the timer lock, so they may set or kill timers. Returns how many ran.
std::size_t pump_callback_timers();
