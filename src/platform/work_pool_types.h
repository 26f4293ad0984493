// The pool's generations and counts, shared by the work buffers and the pool.
#pragma once

#include <cstddef>

// Buffers taken while window messages are dispatched and buffers taken during
// the frame are recycled separately.
enum class work_generation { message, frame };

// A pool's counts, for tests and diagnostics.
struct work_pool_counts {
  std::size_t free_blocks;
  std::size_t blocks_in_use;
};
