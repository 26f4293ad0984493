/*
 * Lends memory blocks and takes them back by age, with no call to return one. A taken block moves
 * from the size-sorted free list, or from malloc, into the newest list of the selected generation;
 * three recycling steps carry it through middle and oldest back to the free list.
 */
#include "platform/work_pool.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {
constexpr std::size_t kKeepLimit = 64;
}  // namespace

work_pool::~work_pool()
{
  for (const block& b : free_) std::free(b.memory);
  for (const generation_lists* g : {&frame_, &message_})
    for (const std::vector<block>* list : {&g->oldest, &g->middle, &g->newest})
      for (const block& b : *list) std::free(b.memory);
}

void* work_pool::take(std::size_t request, std::size_t* size_out)
{
  std::lock_guard lock(mutex_);
  auto it =
      std::lower_bound(free_.begin(), free_.end(), request, [](const block& b, std::size_t r) { return b.size < r; });
  block b{};
  if (it != free_.end()) {
    b = *it;
    free_.erase(it);
  } else {
    // Rounds up to a multiple of 64 with at least one byte to spare: 63 gives 64, 64 gives 128.
    b.size = (request + 64) & ~std::size_t{63};
    b.memory = std::malloc(b.size);
    if (!b.memory) throw std::bad_alloc();
  }
  generation_lists& g = selected();
  g.newest.push_back(b);
  // Three steps empty all three lists, after which refresh can skip this generation.
  g.countdown = 3;
  *size_out = b.size;
  return b.memory;
}

void work_pool::refresh()
{
  std::unique_lock lock(mutex_, std::defer_lock);
  // Frame blocks age only while the frame generation is selected; message blocks age under either.
  if (frame_.countdown != 0 && selected_ == work_generation::frame) {
    lock.lock();
    recycle(frame_);
    recycle(message_);
  } else if (message_.countdown != 0) {
    lock.lock();
    recycle(message_);
  } else if (free_.size() <= kKeepLimit) {
    return;
  } else {
    lock.lock();
  }
  trim();
}

work_pool_counts work_pool::counts()
{
  std::lock_guard lock(mutex_);
  std::size_t used = 0;
  for (const generation_lists* g : {&frame_, &message_}) used += g->oldest.size() + g->middle.size() + g->newest.size();
  return {free_.size(), used};
}

void work_pool::insert_free(const block& b)
{
  auto it =
      std::upper_bound(free_.begin(), free_.end(), b.size, [](std::size_t s, const block& x) { return s < x.size; });
  free_.insert(it, b);
}

void work_pool::recycle(generation_lists& g)
{
  if (g.countdown > 0) --g.countdown;
  std::vector<block>& old = g.oldest;
  if (old.size() >= kKeepLimit) {
    std::sort(old.begin(), old.end(), [](const block& a, const block& b) { return a.size < b.size; });
    for (std::size_t i = kKeepLimit; i < old.size(); ++i) std::free(old[i].memory);
    old.resize(kKeepLimit);
  }
  for (const block& b : old) insert_free(b);
  old.clear();
  // With oldest just emptied, the two swaps move each list one step on and leave newest empty.
  std::swap(g.oldest, g.middle);
  std::swap(g.middle, g.newest);
}

void work_pool::trim()
{
  if (free_.size() <= kKeepLimit) return;
  // The fifth trim, and every fourth after it, frees the second smallest block instead of the
  // smallest.
  std::size_t index = 0;
  if (trim_counter_ < 4) {
    ++trim_counter_;
  } else {
    index = 1;
    trim_counter_ = 1;
  }
  std::free(free_[index].memory);
  free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(index));
}
