/*
 * Rounds each request up to a multiple of 16 bytes and serves it from the calling thread's list
 * for that size, going to the heap when the list is empty. A released block holds the list link in
 * its own memory, so the lists cost nothing beyond their heads.
 */
#include "battle/turn/orders/order_pool.h"

#include <array>
#include <new>
#include <utility>

namespace tobiro::battle::act {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 32;

struct free_block_t {
  free_block_t* next;
};

// One list of free blocks per size class of 16 bytes; larger blocks go
// straight to the heap.
struct kept_blocks_t {
  std::array<free_block_t*, kClasses> lists{};
  ~kept_blocks_t()
  {
    for (free_block_t*& head : lists)
      while (head) ::operator delete(std::exchange(head, head->next));
  }
};

thread_local kept_blocks_t kept;

// 40 bytes give (40 + 15) / 16 = 3, a block of 48 bytes; 496 bytes give class 31, the last one
// kept, and 497 give 32, which bypasses the lists.
std::size_t size_class(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

}  // namespace

void* order_block_take(std::size_t bytes)
{
  const std::size_t c = size_class(bytes);
  if (c >= kClasses) return ::operator new(bytes);
  if (free_block_t* block = kept.lists[c]) {
    kept.lists[c] = block->next;
    return block;
  }
  return ::operator new(c* kGrain);
}

// The byte count must be the one the block was taken with, since it alone picks the list the block
// joins.
void order_block_give(void* block, std::size_t bytes) noexcept
{
  const std::size_t c = size_class(bytes);
  if (c >= kClasses) {
    ::operator delete(block);
    return;
  }
  kept.lists[c] = new (block) free_block_t{kept.lists[c]};
}

}  // namespace tobiro::battle::act
