#pragma once
// 100 ms timers of dialog windows, run by the toolkit's loop while a dialog
// is shown.
#include <cstdint>

// The timer's id, or 0 when no timer can be made (no display).
uintptr_t set_dialog_timer(void* window, void (*procedure)());
void kill_dialog_timer(void* window, uintptr_t id);
