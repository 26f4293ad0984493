#include <gtest/gtest.h>

#include <vector>

#include "platform/work_buffer.h"

namespace {

// Each test runs in its own process, so the pool starts empty.

TEST(WorkBuffer, SizesAreRoundedUpPastTheRequest)
{
  struct row {
    std::size_t request;
    std::size_t capacity;
  };
  const row narrow[] = {{0, 64}, {1, 64}, {63, 64}, {64, 128}, {100, 128}, {128, 192}};
  for (const row& r : narrow) {
    const auto b = GetWorkStringBuffer(r.request);
    EXPECT_EQ(b.capacity, r.capacity) << r.request;
    EXPECT_EQ(b.pointer[0], 0);
  }
  const auto wide = GetWorkStringBufferWide(50);  // 100 bytes -> a 128-byte block
  EXPECT_EQ(wide.capacity, 64u);
  EXPECT_EQ(wide.pointer[0], 0);
}

TEST(WorkBuffer, RecycledAfterTheThirdRefresh)
{
  const auto first = GetWorkStringBuffer(100);
  EXPECT_EQ(work_pool_state().blocks_in_use, 1u);
  work_pool_refresh();
  work_pool_refresh();
  EXPECT_EQ(work_pool_state().free_blocks, 0u);
  EXPECT_NE(GetWorkStringBuffer(120).pointer, first.pointer);  // still reserved
  work_pool_refresh();
  EXPECT_EQ(work_pool_state().free_blocks, 1u);
  const auto again = GetWorkStringBuffer(120);
  EXPECT_EQ(again.pointer, first.pointer);
  EXPECT_EQ(again.capacity, 128u);
}

TEST(WorkBuffer, GenerationsAreRecycledSeparately)
{
  select_work_generation(work_generation::message);
  GetWorkStringBuffer(10);
  select_work_generation(work_generation::frame);
  GetWorkStringBuffer(10);
  for (int i = 0; i < 3; ++i) work_pool_refresh();
  EXPECT_EQ(work_pool_state().free_blocks, 2u);
  EXPECT_EQ(work_pool_state().blocks_in_use, 0u);
}

TEST(WorkBuffer, FreeListIsTrimmedOneBlockPerRefresh)
{
  std::vector<work_buffer_t<char>> taken;
  for (std::size_t i = 0; i < 70; ++i) taken.push_back(GetWorkStringBuffer(i * 64));
  for (int i = 0; i < 3; ++i) work_pool_refresh();
  EXPECT_EQ(work_pool_state().free_blocks, 64u);  // 64 of the oldest go back, the rest are freed
  for (std::size_t i = 0; i < 70; ++i) taken.push_back(GetWorkStringBuffer(5000 + i));
  for (int i = 0; i < 3; ++i) work_pool_refresh();
  const std::size_t before = work_pool_state().free_blocks;
  EXPECT_GT(before, 64u);
  work_pool_refresh();
  EXPECT_EQ(work_pool_state().free_blocks, before - 1);
  for (int i = 0; i < 200; ++i) work_pool_refresh();
  EXPECT_EQ(work_pool_state().free_blocks, 64u);
}

}  // namespace
