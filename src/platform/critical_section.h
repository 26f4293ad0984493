// Plain critical sections (recursive, as on the original platform).
#pragma once

#include <mutex>

using CRITICAL_SECTION = std::recursive_mutex;

inline void critical_section_enter(CRITICAL_SECTION& cs) { cs.lock(); }
inline void critical_section_leave(CRITICAL_SECTION& cs) { cs.unlock(); }

// The lock of the battle text table, created on first use.
CRITICAL_SECTION& battle_text_lock();
