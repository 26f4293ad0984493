/*
 * Covers the snapshot of a save: a BMP with a 132-byte block between its headers and its pixels,
 * holding slot number, title and mosaic flag. The first tests build and damage such files in
 * memory, the next ones renumber and delete them on disk, and the last sends a texture through
 * WriteSnapshot and ReadSnapshot on a device. A block is bound to its slot, so a reader that asks
 * for another number gets nothing. Titles lose their markup before they are stored.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "backends/d3d_fixture.h"
#include "backends/d3d_texture.h"
#include "platform/little_endian.h"
#include "foundation/resource_paths.h"
#include "platform/crc.h"
#include "platform/d3dx9_tex.h"
#include "save_fixture.h"
#include "support/bmp_image.h"
#include "system_menus/save/save_slots.h"
#include "system_menus/save/snapshot.h"

namespace {

// A 24-bit BMP of one grey.
std::vector<uint8_t> Bmp(uint32_t width, uint32_t height)
{
  return bmp24(width, height, [](uint32_t, uint32_t) { return 0x404040u; });
}

std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(Snapshot, BlockSitsBeforeThePixelsWithTheCrcOfZlib)
{
  const std::vector<uint8_t> bmp = Bmp(4, 2);
  const std::vector<uint8_t> file = InsertSnapshotBlock(bmp.data(), bmp.size(), 7, u"Title", true);
  ASSERT_EQ(file.size(), bmp.size() + 132);
  EXPECT_EQ(SnapshotBlockOffset(file.data(), file.size()), 54u);
  // The pixels move from 54 to 54 + 132 = 186, and the BMP's own offset field must say so for
  // other readers to find them.
  EXPECT_EQ(load_le32(file.data() + 10), 186u);
  // The file size field keeps the length without the block, so cutting the block out gives back
  // the original bytes.
  EXPECT_EQ(load_le32(file.data() + 2), bmp.size());
  EXPECT_EQ(std::memcmp(file.data() + 54, "KVSN", 4), 0);
  // The checksum covers the block's first 128 bytes and is stored right behind them, at 182 in the
  // file.
  EXPECT_EQ(load_le32(file.data() + 54 + 128), static_cast<uint32_t>(crc32(0, file.data() + 54, 128)));
  const auto block = ReadSnapshotBlock(file.data(), file.size(), 7, 65001, false);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->title, u"Title");
  EXPECT_TRUE(block->mosaic);
  EXPECT_FALSE(ReadSnapshotBlock(file.data(), file.size(), 8, 65001, true));
  EXPECT_EQ(CutSnapshotBlock(file.data(), file.size()), bmp);

  const std::u16string long_title(60, u'x');
  // A title of 60 characters is shortened to 52 instead of being refused.
  const std::vector<uint8_t> cut = InsertSnapshotBlock(bmp.data(), bmp.size(), 1, long_title, false);
  EXPECT_EQ(ReadSnapshotBlock(cut.data(), cut.size(), 1, 65001, false)->title, std::u16string(52, u'x'));
}

TEST(Snapshot, DamagedBlocksAreRefused)
{
  const std::vector<uint8_t> bmp = Bmp(4, 2);
  const std::vector<uint8_t> good = InsertSnapshotBlock(bmp.data(), bmp.size(), 3, u"t", false);
  // One bit is flipped at the start of the block, in later words, in the title at 74 and in the
  // checksum at 182. The checksum is not renewed, so even a changed title is noticed.
  for (size_t at : {54u, 58u, 62u, 66u, 74u, 182u}) {
    std::vector<uint8_t> bad = good;
    bad[at] ^= 1;
    EXPECT_FALSE(ReadSnapshotBlock(bad.data(), bad.size(), 3, 65001, true)) << at;
  }
  std::vector<uint8_t> huge_header = good;
  // The block is looked for behind the info header, whose size is at 14: normally 14 + 40 = 54.
  // This size points far beyond the file.
  store_le32(huge_header.data() + 14, 0xFFFFFFF0u);
  EXPECT_FALSE(SnapshotBlockOffset(huge_header.data(), huge_header.size()));
  // 186 is where the block ends, so each shorter length cuts into it or into the headers.
  for (size_t length = 0; length < 186; ++length)
    EXPECT_FALSE(ReadSnapshotBlock(good.data(), length, 3, 65001, true)) << length;
  std::vector<uint8_t> bad_offset = good;
  // 100 lies inside the block, between 54 and 186, so the pixels cannot be found and the result is
  // empty.
  store_le32(bad_offset.data() + 10, 100);
  EXPECT_TRUE(CutSnapshotBlock(bad_offset.data(), bad_offset.size()).empty());
  EXPECT_TRUE(InsertSnapshotBlock(bmp.data(), 54, 1, u"", false).empty());
}

TEST(Snapshot, CleanTitles)
{
  struct row {
    std::u16string text, shown;
  };
  // Bracketed tags vanish, {base/reading} keeps its base, and line breaks are dropped without a
  // space in their place. An unclosed [ swallows the rest, while braces that are unclosed or lack
  // a slash stay as text.
  const row rows[] = {{u"[ff0000]Ch.{1/ichi}[] \nStart", u"Ch.1 Start"},
                      {u"plain", u"plain"},
                      {u"a[b", u"a"},
                      {u"{x}y", u"{x}y"},
                      {u"{base/read", u"{base/read"},
                      {u"\r\nx\r", u"x"}};
  for (const row& r : rows) EXPECT_EQ(CleanSnapshotTitle(r.text), r.shown);
}

// path and write take slot numbers, but the inherited bytes, exists and put take file numbers, one
// higher.
class SnapshotFileTest : public save_test {
 protected:
  std::u16string path(int slot) { return SlotFilePath(slot, u".bmp"); }
  void write(int slot, const std::vector<uint8_t>& file) { put(SlotFileNumber(slot), Str(file), ".bmp"); }
};

TEST_F(SnapshotFileTest, RenumberingKeepsOnlyMatchingVersionThreeBlocks)
{
  const std::vector<uint8_t> bmp = Bmp(8, 4);
  ASSERT_TRUE(WriteSnapshotFile(path(103), 103, u"auto", bmp.data(), bmp.size(), false));
  // The path stays the same and only the number inside changes, so file 104 now carries 4.
  ASSERT_TRUE(RenumberSnapshot(path(103), 4, 103));
  const std::string renumbered = bytes(104, ".bmp");
  const auto* data = reinterpret_cast<const uint8_t*>(renumbered.data());
  EXPECT_TRUE(ReadSnapshotBlock(data, renumbered.size(), 4, 65001, false));

  // A snapshot with the wrong number is deleted and reported as success: a missing picture is
  // acceptable, a picture of another save is not.
  EXPECT_TRUE(RenumberSnapshot(path(103), 5, 103));  // carries 4, not 103: deleted
  EXPECT_FALSE(exists(104, ".bmp"));
  EXPECT_TRUE(RenumberSnapshot(path(103), 5, 103));  // missing: nothing to do

  std::vector<uint8_t> version2 = InsertSnapshotBlock(bmp.data(), bmp.size(), 6, u"", false);
  store_le32(version2.data() + 54 + 8, 2);
  // Version 2 keeps its title as code page bytes. Copying 3 bytes includes the literal's
  // terminator.
  std::memcpy(version2.data() + 54 + 20, "\x83\x5E", 3);
  // Without a fresh checksum the block would be refused as damaged, before its version mattered.
  store_le32(version2.data() + 54 + 128, SnapshotCrc(version2.data() + 54));
  const auto read = ReadSnapshotBlock(version2.data(), version2.size(), 6, 932, true);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->title, u"タ");
  std::vector<uint8_t> long_title = version2;
  std::memset(long_title.data() + 54 + 20, 'a', 60);
  store_le32(long_title.data() + 54 + 128, SnapshotCrc(long_title.data() + 54));
  EXPECT_EQ(ReadSnapshotBlock(long_title.data(), long_title.size(), 6, 932, true)->title, std::u16string(53, u'a'));
  write(6, version2);
  // The number matches, but a version 2 block is not rewritten; its file is deleted and the call
  // still succeeds.
  EXPECT_TRUE(RenumberSnapshot(path(6), 9, 6));
  EXPECT_FALSE(exists(7, ".bmp"));

  put(8, "short", ".bmp");
  // A file too short to be a BMP is a failure, and it is left where it is.
  EXPECT_FALSE(RenumberSnapshot(path(7), 9, 7));
  EXPECT_TRUE(exists(8, ".bmp"));
  EXPECT_FALSE(RenumberSnapshot(u"", 1, 2));
  EXPECT_TRUE(DeleteSnapshot(7));
  // Deleting a snapshot that is already gone succeeds.
  EXPECT_TRUE(DeleteSnapshot(7));
  EXPECT_FALSE(WriteSnapshotFile(path(7), 7, u"", bmp.data(), 54, false));
}

class SnapshotTextureTest : public D3DFixture {
 protected:
  void SetUp() override
  {
    D3DFixture::SetUp();
    ::setenv("GAME_USER_ROOT", folder_.path().c_str(), 1);
    // The path tables take the user folder from the environment, so the variable must be set
    // before they are built.
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
  }
  void TearDown() override
  {
    ::unsetenv("GAME_USER_ROOT");
    // Builds the tables again without the variable, so later tests do not point into this test's
    // folder.
    init_path_tables(u"TallimoWorks\\dorvani_3_trial");
    D3DFixture::TearDown();
  }
};

TEST_F(SnapshotTextureTest, WrittenThumbnailReadsBackForItsSlotOnly)
{
  D3DTexture* texture = nullptr;
  ASSERT_TRUE(SUCCEEDED(D3DTexture::CreateNew(32, 32, &texture, 0, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT)));
  const RECT left{0, 0, 16, 32};
  texture->Fill(nullptr, 0xFF0000FF);
  // Drawn over the full fill, so the order matters: orange on the left half, blue on the right,
  // which would reveal a mirrored picture.
  texture->Fill(&left, 0xFFFF8000);
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(SUCCEEDED(D3DXSaveTextureToFileInMemory(&bmp, D3DXIFF_BMP, texture->texture, nullptr)));
  // A row of 32 pixels takes 96 bytes, a multiple of four, so there is no padding to count.
  ASSERT_EQ(bmp.size(), 54u + 32 * 32 * 3);
  EXPECT_EQ(bmp[54], 0x00);  // bottom-left pixel, blue green red
  EXPECT_EQ(bmp[55], 0x80);
  EXPECT_EQ(bmp[56], 0xFF);
  EXPECT_EQ(WriteSnapshot(12, texture, true, u"Ch.{2/ni}\nEnd"), 0);
  texture->Release();
  SnapshotView view;
  ASSERT_EQ(ReadSnapshot(12, 65001, view), 0);
  ASSERT_NE(view.texture, nullptr);
  EXPECT_EQ(view.title, u"Ch.2End");
  EXPECT_TRUE(view.mosaic);
  EXPECT_EQ(view.texture->image_width, 32u);
  // The square source comes back as 32 by 18, so the stored thumbnail has 16:9 proportions.
  EXPECT_EQ(view.texture->image_height, 18u);
  EXPECT_EQ(texel(view.texture->texture, 1, 1) & 0xFFFFFF, 0xFF8000u);
  EXPECT_EQ(texel(view.texture->texture, 30, 1) & 0xFFFFFF, 0x0000FFu);
  // The texture in the view belongs to the caller, who has to release it.
  view.texture->Release();
  EXPECT_EQ(ReadSnapshot(13, 65001, view), 1);
  // Without a texture the call returns 2 and the earlier snapshot is gone. The next read returns 1
  // and also clears the title left in the reused view.
  EXPECT_EQ(WriteSnapshot(12, nullptr, false, u""), 2);
  EXPECT_EQ(ReadSnapshot(12, 65001, view), 1);
  EXPECT_TRUE(view.title.empty());
}

}  // namespace
