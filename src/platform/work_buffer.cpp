#include "platform/work_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct block {
  std::size_t size;
  void* memory;
};

constexpr std::size_t kKeepLimit = 64;

struct generation_lists {
  std::vector<block> oldest;
  std::vector<block> middle;
  std::vector<block> newest;
  int countdown = 0;
};

class pool {
 public:
  void* take(std::size_t request, std::size_t* size_out)
  {
    std::lock_guard lock(mutex_);
    auto it =
        std::lower_bound(free_.begin(), free_.end(), request, [](const block& b, std::size_t r) { return b.size < r; });
    block b{};
    if (it != free_.end()) {
      b = *it;
      free_.erase(it);
    } else {
      b.size = (request + 64) & ~std::size_t{63};
      b.memory = std::malloc(b.size);
      if (!b.memory) throw std::bad_alloc();
    }
    generation_lists& g = selected();
    g.newest.push_back(b);
    g.countdown = 3;
    *size_out = b.size;
    return b.memory;
  }

  void select(work_generation generation) { selected_ = generation; }

  void refresh()
  {
    std::unique_lock lock(mutex_, std::defer_lock);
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

  work_pool_counts counts()
  {
    std::lock_guard lock(mutex_);
    std::size_t used = 0;
    for (const generation_lists* g : {&frame_, &message_})
      used += g->oldest.size() + g->middle.size() + g->newest.size();
    return {free_.size(), used};
  }

 private:
  generation_lists& selected() { return selected_ == work_generation::frame ? frame_ : message_; }

  void insert_free(const block& b)
  {
    auto it =
        std::upper_bound(free_.begin(), free_.end(), b.size, [](std::size_t s, const block& x) { return s < x.size; });
    free_.insert(it, b);
  }

  void recycle(generation_lists& g)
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
    std::swap(g.oldest, g.middle);
    std::swap(g.middle, g.newest);
  }

  void trim()
  {
    if (free_.size() <= kKeepLimit) return;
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

  std::mutex mutex_;
  std::vector<block> free_;
  generation_lists frame_;
  generation_lists message_;
  work_generation selected_ = work_generation::frame;
  int trim_counter_ = 0;
};

pool& the_pool()
{
  static pool* p = new pool();  // lives to process exit; buffers may be used by late loggers
  return *p;
}

template <class T>
work_buffer_t<T> take(std::size_t n)
{
  std::size_t bytes = 0;
  T* p = static_cast<T*>(the_pool().take(n * sizeof(T), &bytes));
  p[0] = 0;
  return {p, bytes / sizeof(T)};
}

}  // namespace

work_buffer_t<char> GetWorkStringBuffer(std::size_t n) { return take<char>(n); }
work_buffer_t<char8_t> GetWorkStringBufferUtf8(std::size_t n) { return take<char8_t>(n); }
work_buffer_t<char16_t> GetWorkStringBufferWide(std::size_t n) { return take<char16_t>(n); }

void select_work_generation(work_generation generation) { the_pool().select(generation); }
void work_pool_refresh() { the_pool().refresh(); }
work_pool_counts work_pool_state() { return the_pool().counts(); }
