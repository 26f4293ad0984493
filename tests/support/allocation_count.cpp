/*
 * Replaces the global new and delete with malloc and free, and counts in `made` the allocations
 * requested while `armed` is true. Nothing here resets `made`, so a measurement must zero it or
 * compare two readings.
 */
#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace allocation_count {
std::atomic<bool> armed{false};
std::atomic<long> made{0};
}  // namespace allocation_count

namespace {

void* counted_block(std::size_t bytes) noexcept
{
  // Relaxed order is enough, since the counter guards no other data. The count precedes malloc, so
  // a failed request counts too.
  if (allocation_count::armed.load(std::memory_order_relaxed))
    allocation_count::made.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which callers would take for a failure, so zero bytes become one.
  return std::malloc(bytes ? bytes : 1);
}

void* counted_block_or_throw(std::size_t bytes)
{
  if (void* block = counted_block(bytes)) return block;
  throw std::bad_alloc();
}

}  // namespace

// Every plain and array form, so that no block crosses between these and
// the library's own functions.
void* operator new(std::size_t bytes) { return counted_block_or_throw(bytes); }
void* operator new[](std::size_t bytes) { return counted_block_or_throw(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return counted_block(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return counted_block(bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
// The nothrow deletes run when a constructor throws inside new (std::nothrow).
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
