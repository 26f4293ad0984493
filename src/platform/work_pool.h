// The pool behind the work buffers: a free list of blocks kept by size and
// two generations of blocks in use, each released on the third recycling
// after it was taken. The game uses one process-wide pool (work_buffer.h);
// tests build a fresh one to watch it recycle.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/work_pool_types.h"

class work_pool {
 public:
  work_pool() = default;
  work_pool(const work_pool&) = delete;
  work_pool& operator=(const work_pool&) = delete;
  ~work_pool();

  // A block of at least `request` bytes; its size goes to *size_out. Throws
  // std::bad_alloc when no memory is left.
  void* take(std::size_t request, std::size_t* size_out);
  void select(work_generation generation) { selected_ = generation; }
  // One recycling step.
  void refresh();
  work_pool_counts counts();

 private:
  struct block {
    std::size_t size;
    void* memory;
  };
  struct generation_lists {
    std::vector<block> oldest;
    std::vector<block> middle;
    std::vector<block> newest;
    int countdown = 0;
  };

  generation_lists& selected() { return selected_ == work_generation::frame ? frame_ : message_; }
  void insert_free(const block& b);
  void recycle(generation_lists& g);
  void trim();

  std::mutex mutex_;
  std::vector<block> free_;
  generation_lists frame_;
  generation_lists message_;
  work_generation selected_ = work_generation::frame;
  int trim_counter_ = 0;
};
