#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "platform/byte_print.h"

// A flipped bit anywhere, in runs long enough to take every path (lanes,
// eight-byte words, a four-byte word, single bytes), must change the print:
// a missed change would leave a changed frame unshown.
TEST(BytePrint, EveryFlippedBitChangesThePrint)
{
  for (size_t size = 1; size <= 100; ++size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 37 + size);
    const uint64_t print = byte_print(bytes.data(), size);
    for (size_t at = 0; at < size; ++at) {
      for (int bit = 0; bit < 8; ++bit) {
        bytes[at] ^= uint8_t(1u << bit);
        EXPECT_NE(byte_print(bytes.data(), size), print) << "size " << size << " byte " << at << " bit " << bit;
        bytes[at] ^= uint8_t(1u << bit);
      }
    }
    EXPECT_EQ(byte_print(bytes.data(), size), print);
  }
}

TEST(BytePrint, TrailingZerosAndSmallCountersStayApart)
{
  const std::vector<uint8_t> zeros(64, 0);
  std::unordered_set<uint64_t> by_length;
  for (size_t size = 0; size <= zeros.size(); ++size) by_length.insert(byte_print(zeros.data(), size));
  EXPECT_EQ(by_length.size(), zeros.size() + 1);

  // Distinct runs that differ only in a few low bits of some words, as
  // state blocks of consecutive draws often do.
  std::unordered_set<uint64_t> counters;
  constexpr uint32_t kRuns = 200000;
  for (uint32_t n = 0; n < kRuns; ++n) {
    uint32_t words[12] = {};
    words[n % 11] = n;
    words[11] = n % 11;
    counters.insert(byte_print(words, sizeof words));
  }
  EXPECT_EQ(counters.size(), kRuns);
}
