// Counts the program's heap allocations while armed, for the tests and
// benchmarks that must make none. The allocation functions are replaced in
// allocation_count.cpp: a program that links it must not replace them too.
#pragma once

#include <atomic>

namespace allocation_count {
extern std::atomic<bool> armed;
extern std::atomic<long> made;
}  // namespace allocation_count
