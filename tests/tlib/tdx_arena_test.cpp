// A parsed tree may outlive the pool of spare blocks of its thread: a table
// held by a static object is freed after the main thread's pool at exit.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "tlib/tdx_arena.h"

TEST(TdxArena, AnArenaOutlivingItsThreadsSparePoolFreesItsBlocks)
{
  std::thread([] {
    // Made before the pool, so destroyed after it when the thread ends.
    thread_local std::optional<tdx_arena_t> late;
    late.emplace();
    EXPECT_NE(late->allocate(16, 8), nullptr);
  }).join();
}

TEST(TdxArena, ReleasedBlocksServeTheNextArena)
{
  void* first = nullptr;
  {
    tdx_arena_t arena;
    first = arena.allocate(16, 8);
  }
  tdx_arena_t next;
  EXPECT_EQ(next.allocate(16, 8), first) << "the spare block comes back";
}
