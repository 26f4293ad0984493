/*
 * Packs bytes into blocks with ByteToZip and checks their layout, their unpacking by ZipToByte and
 * the reading of just their first bytes by ZipHeadToBytes. A block is a 12-byte header, with four
 * fixed bytes, the unpacked size and the packed size, followed by the deflate stream. Both sizes
 * are little-endian, and the tests read them back to compare them with the real ones. Damaged
 * blocks must give no result, and ZipToByte must also set the size to 0 and log the zlib error.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/zip_block.h"

namespace {

// Fills n bytes from a xorshift generator with a fixed seed, so each run gets the same data, which
// deflate can hardly shrink. The seed must not be 0, or the state would stay 0 and each byte with
// it.
std::vector<std::uint8_t> pseudo_random(std::size_t n)
{
  std::vector<std::uint8_t> v(n);
  std::uint32_t x = 2463534242u;
  for (auto& b : v) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<std::uint8_t>(x);
  }
  return v;
}

std::uint32_t field32(const std::uint8_t* p)
{
  // The top byte is made unsigned before the shift; as an int, a value of 0x80 or more would run
  // into the sign bit.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

TEST(ZipBlock, RoundTrips)
{
  const std::vector<std::uint8_t> text(5000, 'a');
  const std::vector<std::vector<std::uint8_t>> inputs = {{}, {'x'}, text, pseudo_random(100000)};
  for (const auto& input : inputs) {
    std::uint32_t block_size = 0;
    auto block = ByteToZip(input.data(), -1, static_cast<std::uint32_t>(input.size()), &block_size);
    ASSERT_TRUE(block);
    EXPECT_EQ(0, std::memcmp(block.get(), "ZF\x01\x00", 4));
    EXPECT_EQ(input.size(), field32(block.get() + 4));
    // The packed size in the header leaves out the header's own 12 bytes.
    EXPECT_EQ(block_size, 12 + field32(block.get() + 8));
    // Starting at 99 shows that the size is written even when the result is empty.
    std::uint32_t size = 99;
    auto restored = ZipToByte(block.get(), block_size, &size);
    ASSERT_TRUE(restored);
    ASSERT_EQ(input.size(), size);
    // An empty vector may give a null data pointer, which memcmp must not receive.
    if (size > 0) {
      EXPECT_EQ(0, std::memcmp(restored.get(), input.data(), size));
    }
  }
}

TEST(ZipBlock, EmptyInputPacksToTheEmptyStream)
{
  std::uint32_t block_size = 0;
  auto block = ByteToZip(nullptr, -1, 0, &block_size);
  ASSERT_TRUE(block);
  // 12 header bytes and 2 of stream: an empty deflate stream without a zlib header or checksum.
  EXPECT_EQ(14u, block_size);
  EXPECT_EQ(2u, field32(block.get() + 8));
}

TEST(ZipBlock, RandomDataFitsTheCapacity)
{
  const auto input = pseudo_random(100000);
  std::uint32_t block_size = 0;
  ASSERT_TRUE(ByteToZip(input.data(), -1, 100000, &block_size));
  // The bound leaves 112 bytes for data that grows when packed, and 12 for the header.
  EXPECT_LE(block_size, 100112u + 12u);
}

TEST(ZipBlock, DamagedBlocksFailWithTheirZlibResult)
{
  const std::string buf_error = "ZipToByte:_CZip::flush: error. Buf error(-5)\n";
  const std::vector<std::uint8_t> input(1000, 'q');
  std::uint32_t block_size = 0;
  auto block = ByteToZip(input.data(), -1, 1000, &block_size);
  ASSERT_TRUE(block);
  // Each damage may change the bytes, the length, or both. Setting bytes 4 and 5 to 10 and 0 turns
  // the unpacked size from 1000 into 10. A length of 13 leaves one stream byte, and 0xFF at offset
  // 12 names a block type that deflate does not have.
  struct case_t {
    const char* what;
    void (*damage)(std::uint8_t* b, std::uint32_t& n);
    std::string log;
  } cases[] = {
      {"unpacked size too small", [](std::uint8_t* b, std::uint32_t&) { b[4] = 10, b[5] = 0; }, buf_error},
      {"packed data cut short", [](std::uint8_t*, std::uint32_t& n) { n = 13; }, buf_error},
      {"header only", [](std::uint8_t*, std::uint32_t& n) { n = 12; }, buf_error},
      {"shorter than a header", [](std::uint8_t*, std::uint32_t& n) { n = 5; }, buf_error},
      {"garbage stream", [](std::uint8_t* b, std::uint32_t&) { std::memset(b + 12, 0xFF, 4); },
       "ZipToByte:_CZip::flush: error. Data error(-3)\n"},
  };
  for (const auto& c : cases) {
    // Each case starts from a fresh copy, so one damage does not carry over to the next.
    std::vector<std::uint8_t> copy(block.get(), block.get() + block_size);
    std::uint32_t n = block_size;
    c.damage(copy.data(), n);
    std::uint32_t size = 7;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ZipToByte(copy.data(), n, &size)) << c.what;
    EXPECT_EQ(c.log, ::testing::internal::GetCapturedStderr()) << c.what;
    EXPECT_EQ(0u, size) << c.what;
  }
}

TEST(ZipBlock, ResultNames)
{
  const std::pair<int, const char*> names[] = {
      {0, "Ok"},          {1, "Stream end"}, {2, "Need dict"},  {-1, "Errno"},         {-2, "Stream error"},
      {-3, "Data error"}, {-4, "Mem error"}, {-5, "Buf error"}, {-6, "Version error"}, {-7, "Unknown error"},
      {3, "Unknown ok"},
  };
  // Codes outside zlib's own fall back by sign: -7 is an unknown error, 3 an unknown ok.
  for (const auto& [code, text] : names) EXPECT_STREQ(text, _CZip::name_of(code)) << code;
}

TEST(ZipBlock, TheHeadOfABlockUnpacksAlone)
{
  const std::vector<std::uint8_t> input = pseudo_random(100000);
  std::uint32_t block_size = 0;
  auto block = ByteToZip(input.data(), -1, static_cast<std::uint32_t>(input.size()), &block_size);
  ASSERT_TRUE(block);
  std::vector<std::uint8_t> head;
  ASSERT_TRUE(ZipHeadToBytes(block.get(), block_size, 272, head));
  EXPECT_EQ(head, std::vector<std::uint8_t>(input.begin(), input.begin() + 272));

  // A block holding fewer bytes gives what it holds.
  const std::vector<std::uint8_t> small(100, 'z');
  auto small_block = ByteToZip(small.data(), -1, 100, &block_size);
  // head still holds the 272 bytes of the call before; it must be replaced, not added to.
  ASSERT_TRUE(ZipHeadToBytes(small_block.get(), block_size, 272, head));
  EXPECT_EQ(head, small);

  // Damage in front of the head, or a packed size past the bytes given, fails.
  block = ByteToZip(input.data(), -1, static_cast<std::uint32_t>(input.size()), &block_size);
  std::vector<std::uint8_t> garbage(block.get(), block.get() + block_size);
  std::memset(garbage.data() + 12, 0xFF, 4);
  EXPECT_FALSE(ZipHeadToBytes(garbage.data(), garbage.size(), 272, head));
  // A failed call also clears what head held before.
  EXPECT_TRUE(head.empty());
  // Only 28 stream bytes follow the header here, far fewer than the packed size it states; the
  // next call gives less than a header.
  EXPECT_FALSE(ZipHeadToBytes(block.get(), 40, 272, head));
  EXPECT_FALSE(ZipHeadToBytes(block.get(), 5, 272, head));
}
