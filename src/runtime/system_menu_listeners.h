#pragma once
// Who hears when the system menu opens and closes: the mode cores pause
// while it is open, the camp reacts to its closing. The system menu's page
// stack announces the start and the end of each open period here.
#include <cstdint>

// opening, changed (the period ended because the game's state was
// replaced), the listener's user data, and 0.
using SystemMenuListener = void (*)(bool opening, bool changed, void* user, int32_t reserved);

// Appends a listener; true. A list at its limit throws std::length_error.
bool AddSystemMenuListener(SystemMenuListener function, void* user);
// Removes the first entry with both values; false when there is none.
bool RemoveSystemMenuListener(SystemMenuListener function, void* user);
// Calls every listener once: front to back when opening, back to front
// when closing. A listener added during the call is not called; one that
// removes itself or another is not called again.
void NotifySystemMenu(bool opening, bool changed);
