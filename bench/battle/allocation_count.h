// Counts the program's heap allocations, for the benchmarks that must make
// none. It replaces the global allocation functions, so only one file of a
// benchmark program includes it.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench_allocations {
inline std::atomic<long> count{0};
}  // namespace bench_allocations

void* operator new(std::size_t bytes)
{
  bench_allocations::count.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(bytes ? bytes : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
