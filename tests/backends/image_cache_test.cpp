#include <gtest/gtest.h>

#include "backends/image_cache.h"
#include "d3d_fixture.h"

namespace {

using ImageCacheTest = D3DFixture;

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
  EXPECT_FALSE(first.file);
  EXPECT_EQ(first.data()[0], 'B');
  EXPECT_EQ(first.data()[1], 'M');
  std::filesystem::remove(folder_.path() / "once.png");
  image_record second = LoadImageFile(path.c_str(), true, &size);
  ASSERT_TRUE(second.data());
  EXPECT_EQ(second.block, first.block);
  const auto s = ImageCache::stats();
  EXPECT_EQ(s.lookups, 2);
  EXPECT_EQ(s.hits, 1);
}

TEST_F(ImageCacheTest, NonImagesPassThroughUncached)
{
  ImageCache::Clear();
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
  const size_t one = LoadImageFile(paths[0].c_str(), true, &size).size;
  ImageCache::Clear();
  ImageCache::set_limit(2 * one);
  LoadImageFile(paths[0].c_str(), true, &size);
  LoadImageFile(paths[1].c_str(), true, &size);
  LoadImageFile(paths[0].c_str(), true, &size);
  image_record held = LoadImageFile(paths[1].c_str(), true, &size);
  LoadImageFile(paths[0].c_str(), true, &size);
  LoadImageFile(paths[2].c_str(), true, &size);
  auto s = ImageCache::stats();
  EXPECT_EQ(s.entries, 2u);
  EXPECT_EQ(s.total, 2 * one);
  LoadImageFile(paths[0].c_str(), true, &size);
  EXPECT_EQ(ImageCache::stats().hits, 4);
  LoadImageFile(paths[1].c_str(), true, &size);
  EXPECT_EQ(ImageCache::stats().hits, 4) << "the least recently used image was evicted";
  ImageCache::Clear();
  EXPECT_EQ(held.data()[0], 'B');
  ImageCache::set_limit(one / 2);
  LoadImageFile(paths[0].c_str(), true, &size);
  EXPECT_EQ(ImageCache::stats().entries, 1u);
  ImageCache::set_limit(ImageCache::compute_limit(8ull << 30, UINT64_MAX));
}

}  // namespace
