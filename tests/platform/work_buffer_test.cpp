#include <gtest/gtest.h>

#include "platform/work_buffer.h"
#include "platform/work_pool.h"

namespace {

// The process-wide pool starts empty in a test run on its own.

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

// The recycling tests watch a fresh pool, whatever earlier tests left in the
// process-wide one.
class WorkPool : public ::testing::Test {
 protected:
  void* take(std::size_t request, std::size_t* size = nullptr)
  {
    std::size_t taken = 0;
    void* memory = pool_.take(request, &taken);
    if (size) *size = taken;
    return memory;
  }
  work_pool pool_;
};

TEST_F(WorkPool, RecycledAfterTheThirdRefresh)
{
  void* first = take(100);
  EXPECT_EQ(pool_.counts().blocks_in_use, 1u);
  pool_.refresh();
  pool_.refresh();
  EXPECT_EQ(pool_.counts().free_blocks, 0u);
  EXPECT_NE(take(120), first);  // still reserved
  pool_.refresh();
  EXPECT_EQ(pool_.counts().free_blocks, 1u);
  std::size_t capacity = 0;
  EXPECT_EQ(take(120, &capacity), first);
  EXPECT_EQ(capacity, 128u);
}

TEST_F(WorkPool, GenerationsAreRecycledSeparately)
{
  pool_.select(work_generation::message);
  take(10);
  pool_.select(work_generation::frame);
  take(10);
  for (int i = 0; i < 3; ++i) pool_.refresh();
  EXPECT_EQ(pool_.counts().free_blocks, 2u);
  EXPECT_EQ(pool_.counts().blocks_in_use, 0u);
}

TEST_F(WorkPool, FreeListIsTrimmedOneBlockPerRefresh)
{
  for (std::size_t i = 0; i < 70; ++i) take(i * 64);
  for (int i = 0; i < 3; ++i) pool_.refresh();
  EXPECT_EQ(pool_.counts().free_blocks, 64u);  // 64 of the oldest go back, the rest are freed
  for (std::size_t i = 0; i < 70; ++i) take(5000 + i);
  for (int i = 0; i < 3; ++i) pool_.refresh();
  const std::size_t before = pool_.counts().free_blocks;
  EXPECT_GT(before, 64u);
  pool_.refresh();
  EXPECT_EQ(pool_.counts().free_blocks, before - 1);
  for (int i = 0; i < 200; ++i) pool_.refresh();
  EXPECT_EQ(pool_.counts().free_blocks, 64u);
}

}  // namespace
