/*
 * Checks the picture cache behind LoadImageFile: how its byte limit is worked out, that a repeated
 * load is answered from memory, which entry goes once the limit is passed, and which bytes are
 * converted, passed through or refused. Entries, limit and counters are static state of
 * ImageCache, so the tests that read the counters call Clear first, and the eviction test sets a
 * computed limit again at its end. Conversion is also checked directly, by handing ConvertToBmp
 * pictures that were encoded or spelled out in memory.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <string>
#include <vector>

#include "backends/d3d_texture.h"
#include "backends/image_cache.h"
#include "d3d_fixture.h"

namespace {

using ImageCacheTest = D3DFixture;

// The rows fit an eighth of the smaller of the two sizes, with 128 MiB as the least: 1536 MiB / 8
// = 192 MiB, while 512 MiB / 8 = 64 MiB comes out as 128 MiB.
TEST(ImageCacheLimit, FollowsPhysicalMemoryAndAddressSpace)
{
  constexpr uint64_t MiB = 1024 * 1024, GiB = 1024 * MiB;
  struct Case {
    uint64_t physical, space, limit;
  } cases[] = {{4 * GiB, 4 * GiB, 512 * MiB},
               {4 * GiB, 2 * GiB, 256 * MiB},
               {512 * MiB, 4 * GiB, 128 * MiB},
               {1536 * MiB, 4 * GiB, 192 * MiB}};
  for (const auto& c : cases) EXPECT_EQ(ImageCache::compute_limit(c.physical, c.space), c.limit);
}

TEST_F(ImageCacheTest, ReadsAFileOnceAndHandsOutABitmapImage)
{
  ImageCache::Clear();
  const std::u16string path = write_png("once.png", 4, 4, std::vector<uint32_t>(16, 0x80FF0000));
  size_t size = 0;
  image_record first = LoadImageFile(path.c_str(), true, &size);
  ASSERT_TRUE(first.data());
  // A converted picture comes back as a memory block with no file set; the pass-through test below
  // expects the reverse.
  EXPECT_FALSE(first.file);
  EXPECT_EQ(first.data()[0], 'B');
  EXPECT_EQ(first.data()[1], 'M');
  // With the file gone from the folder, the second load can only succeed from memory.
  std::filesystem::remove(folder_.path() / "once.png");
  image_record second = LoadImageFile(path.c_str(), true, &size);
  ASSERT_TRUE(second.data());
  // Comparing the blocks themselves shows that both records share one block and do not merely hold
  // equal bytes.
  EXPECT_EQ(second.block, first.block);
  const auto s = ImageCache::stats();
  EXPECT_EQ(s.lookups, 2);
  EXPECT_EQ(s.hits, 1);
}

TEST_F(ImageCacheTest, NonImagesPassThroughUncached)
{
  ImageCache::Clear();
  // The name ends in .png but the content is no picture, so the content decides and size is the
  // raw length of 5 bytes.
  const std::u16string path = write_file("text.png", "hello");
  size_t size = 0;
  image_record r = LoadImageFile(path.c_str(), true, &size);
  ASSERT_TRUE(r.file);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(ImageCache::stats().entries, 0u);
}

TEST_F(ImageCacheTest, EvictsTheLeastRecentlyUsedBeyondItsLimit)
{
  ImageCache::Clear();
  std::vector<std::u16string> paths;
  for (int i = 0; i < 3; ++i)
    paths.push_back(write_png("p" + std::to_string(i) + ".png", 8, 8, std::vector<uint32_t>(64, 0xFF000000u + i)));
  size_t size = 0;
  // One load measures what a single entry costs. The pictures have the same dimensions and are all
  // opaque, so the limit below can be given as a number of pictures; the Clear that follows
  // removes this load from the counters.
  const size_t one = LoadImageFile(paths[0].c_str(), true, &size).size;
  ImageCache::Clear();
  ImageCache::set_limit(2 * one);
  // The order of use matters here: p0 and p1 miss, then p0, p1 and p0 hit, which makes 3 hits and
  // leaves p1 as the oldest. Loading p2 would make three entries under a limit of two, so p1 has
  // to go.
  LoadImageFile(paths[0].c_str(), true, &size);
  LoadImageFile(paths[1].c_str(), true, &size);
  LoadImageFile(paths[0].c_str(), true, &size);
  image_record held = LoadImageFile(paths[1].c_str(), true, &size);
  LoadImageFile(paths[0].c_str(), true, &size);
  LoadImageFile(paths[2].c_str(), true, &size);
  auto s = ImageCache::stats();
  EXPECT_EQ(s.entries, 2u);
  EXPECT_EQ(s.total, 2 * one);
  // p0 is still there and brings the hits to 4; the load of p1 after it must miss and leave them
  // at 4.
  LoadImageFile(paths[0].c_str(), true, &size);
  EXPECT_EQ(ImageCache::stats().hits, 4);
  LoadImageFile(paths[1].c_str(), true, &size);
  EXPECT_EQ(ImageCache::stats().hits, 4) << "the least recently used image was evicted";
  ImageCache::Clear();
  // The record holds its own share of the block, so the pixels outlive both the eviction and the
  // Clear.
  EXPECT_EQ(held.data()[0], 'B');
  // Even a picture larger than the whole limit is kept while it is the only entry.
  ImageCache::set_limit(one / 2);
  LoadImageFile(paths[0].c_str(), true, &size);
  EXPECT_EQ(ImageCache::stats().entries, 1u);
  // The limit is static and would otherwise stay at half a picture for tests that run later in the
  // same process.
  ImageCache::set_limit(ImageCache::compute_limit(8ull << 30, UINT64_MAX));
}

std::string written_by_stb(int comp, int w, int h, const std::vector<uint8_t>& pixels, bool bmp)
{
  std::string bytes;
  // The lambda captures nothing, so that it converts to the plain function pointer stb expects;
  // the target string travels through ctx. It appends because the writer may deliver its output in
  // several pieces.
  const auto append = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
  };
  if (bmp)
    stbi_write_bmp_to_func(append, &bytes, w, h, comp, pixels.data());
  else
    stbi_write_png_to_func(append, &bytes, w, h, comp, pixels.data(), w * comp);
  return bytes;
}

// The cache keeps a picture as the BMP file image the texture loader reads:
// byte for byte the one stb_image_write makes of the decoded pixels, for
// pictures with and without alpha and every row padding (widths 1 to 4 of
// 24-bit rows), bottom row first.
TEST(ImageCacheBitmap, IsTheBitmapStbWritesOfTheDecodedPixels)
{
  // With 3 components, widths 1 to 4 give rows of 3, 6, 9 and 12 bytes, which need 1, 2, 3 and 0
  // bytes of padding.
  for (const int comp : {3, 4})
    for (int w = 1; w <= 4; ++w) {
      SCOPED_TRACE("comp " + std::to_string(comp) + ", width " + std::to_string(w));
      const int h = 3;
      std::vector<uint8_t> pixels(size_t(w * h * comp));
      // The factor 29 is odd, so the byte values do not repeat within 256 steps. The largest
      // picture has 48 bytes, so swapped channels, pixels or rows change the result.
      for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(17 + i * 29);
      const std::string png = written_by_stb(comp, w, h, pixels, false);
      const cached_block block = ConvertToBmp(reinterpret_cast<const uint8_t*>(png.data()), png.size());
      ASSERT_TRUE(block);
      EXPECT_EQ(std::string(block->begin(), block->end()), written_by_stb(comp, w, h, pixels, true));
    }
}

std::string from_hex(const std::string& hex)
{
  std::string bytes;
  // Two digits make one byte, so "ffd8" gives 0xFF 0xD8; a single digit left at the end is
  // ignored.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

size_t count_of(const std::string& text, const std::string& part)
{
  size_t n = 0;
  // The search goes on one character after the last match, so overlapping matches count too: "aa"
  // is found twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Pictures whose headers promise more than their bytes hold, or whose tables
// would have the decoder write out of bounds: the cache refuses them before
// decoding, names each once in the log, and the texture draws as missing.
TEST_F(ImageCacheTest, RefusesPicturesTheCheckedDecodingRefuses)
{
  const std::string hdr = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"tga_8192.tga", from_hex("000002000000000000000000002000202000")},
      {"huffman_overflow.jpg",
       from_hex("ffffffd8ffe00009767676feffffdbffffc476760000000000000010c5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c5c5")},
      {"huffman_after_padding.jpg",
       from_hex("ffffffd8ffe00009767676feffff1448000040600000dbffffc476c510c5c5c5c5c5c5c5c5c5c536c5c5c5c5c5c5c5")},
      {"empty_data_chunk.png",
       from_hex(
           "89504e470d0a1a0a0000000d49484452000000300000001008060000001ff3ff6100000027637849da444154e0113138818c85a4"
           "cc503021798661608301e5a900871ad0a3e960341d0031000ae6211012327d0c0000000049444154ae5d426082")},
      {"jpeg_8192.jpg", from_hex("ffd8ffc0000b082000200001011100ffd9")},
      {"jpeg_65535.jpg", from_hex("ffd8ffc0000b08ffffffff01011100ffd9")},
      {"hdr_8192.hdr", hdr + "-Y 8192 +X 8192\n" + std::string(64, '\x02')},
      {"hdr_100000.hdr", hdr + "-Y 100000 +X 100000\n" + std::string(64, '\x02')},
  };
  ImageCache::Clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ConvertToBmp(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()));
    const std::u16string path = write_file(c.name, c.bytes);
    log_lines log;
    size_t size = 0;
    // Two cached loads, one uncached load and the texture load below all meet the same bad
    // picture, yet the log may hold one refusal line for it.
    for (bool cached : {true, true, false}) {
      const image_record r = LoadImageFile(path.c_str(), cached, &size);
      EXPECT_TRUE(r.file) << "a refused picture is handed on as its own bytes";
    }
    D3DTexture* texture = nullptr;
    EXPECT_EQ(D3DTexture::GetByPath(&texture, path.c_str(), 0, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT), S_OK);
    // GetByPath reports success for a refused picture too, so the missing picture shows only in
    // the texture member. The wrapper still has to be released.
    if (texture) {
      EXPECT_EQ(texture->texture, nullptr) << "it draws as missing";
      texture->Release();
    }
    const std::string lines = log.take();
    EXPECT_EQ(count_of(lines, "Picture refused: "), 1u) << lines;
    EXPECT_EQ(count_of(lines, std::string(c.name) + "\": "), 1u) << "the line names the picture: " << lines;
  }
  EXPECT_EQ(ImageCache::stats().entries, 0u);
}

}  // namespace
