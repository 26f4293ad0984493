// Counts the program's heap allocations while a test arms the count. The
// allocation functions are replaced in allocation_count.cpp, the one file
// of this program that does so.
#pragma once

#include <atomic>

namespace allocation_count {
extern std::atomic<bool> armed;
extern std::atomic<long> made;
}  // namespace allocation_count
