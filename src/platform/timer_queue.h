// Window-style timers served by the main loop: a timer keyed by (owner, id)
// fires its callback from PumpTimerQueue on the thread that pumps, at most
// once per pump (late ticks are coalesced, as window timers are).
#pragma once

#include <cstdint>
#include <functional>

// Starts or replaces the timer (owner, id); the first tick is one period away.
void SetQueuedTimer(const void* owner, std::uint32_t id, std::uint32_t period_ms, std::function<void()> callback);
// Stops it; true when it existed.
bool KillQueuedTimer(const void* owner, std::uint32_t id);
bool QueuedTimerExists(const void* owner, std::uint32_t id);
// Runs every due timer. Callbacks may set and kill timers.
void PumpTimerQueue();
// Replaces the millisecond clock (null restores the steady clock); for tests.
void SetTimerQueueClock(std::function<std::uint64_t()> now_ms);
