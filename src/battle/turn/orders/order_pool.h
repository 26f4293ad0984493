// The memory of the order records: the blocks of released orders are kept
// by size and handed to the next orders of that size, so that a turn's
// orders are made without going to the heap once the first turns have run.
// Blocks are kept per thread and given back when the thread ends.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace tobiro::battle::act {

void* order_block_take(std::size_t bytes);
void order_block_give(void* block, std::size_t bytes) noexcept;

template <class T>
struct order_allocator_t {
  using value_type = T;
  order_allocator_t() = default;
  template <class U>
  order_allocator_t(const order_allocator_t<U>&) noexcept
  {
  }
  T* allocate(std::size_t n) { return static_cast<T*>(order_block_take(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { order_block_give(block, n * sizeof(T)); }
  template <class U>
  friend bool operator==(const order_allocator_t&, const order_allocator_t<U>&) noexcept
  {
    return true;
  }
};

// The standard shared maker over the kept blocks.
template <class T, class... Args>
std::shared_ptr<T> make_order(Args&&... args)
{
  return std::allocate_shared<T>(order_allocator_t<T>{}, std::forward<Args>(args)...);
}

}  // namespace tobiro::battle::act
