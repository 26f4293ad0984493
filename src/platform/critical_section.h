// Plain critical sections. They are recursive, as Windows critical sections
// are: code that takes the same lock again on one thread relies on it.
#pragma once

#include <mutex>

using CRITICAL_SECTION = std::recursive_mutex;

inline void critical_section_enter(CRITICAL_SECTION& cs) { cs.lock(); }
inline void critical_section_leave(CRITICAL_SECTION& cs) { cs.unlock(); }

// The lock of the battle text table, created on first use.
CRITICAL_SECTION& battle_text_lock();
