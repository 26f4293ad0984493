/*
 * Checks the save image in memory and then as a packed file. An image is a header followed by two
 * blocks, body and extra, each behind a 32-bit length. LayOutSaveImage and ParseSaveImage are
 * tested as a pair, with offsets patched by hand to produce older, short or inconsistent images.
 * The file tests pass the same records through WriteSaveImage and ReadSaveImage in the fixture's
 * folder and compare the result with DumpSaveFile, which takes the packed bytes.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/little_endian.h"
#include "save_dump.h"
#include "save_fixture.h"
#include "script/script_variables.h"
#include "system_menus/save/save_image.h"

namespace {

// 272 bytes of header and two zero lengths, at 272 and 276, make 280. The size stored at offset 0
// counts the whole image, header included.
TEST(SaveImage, EmptyRecordLaysOutAs280Bytes)
{
  const std::vector<uint8_t> image = LayOutSaveImage(SaveRecord{});
  ASSERT_EQ(image.size(), 280u);
  EXPECT_EQ(load_le32(image.data()), 280u);
  EXPECT_EQ(load_le32(image.data() + 4), 6u);
  EXPECT_EQ(load_le32(image.data() + 272), 0u);
  EXPECT_EQ(load_le32(image.data() + 276), 0u);
}

TEST(SaveImage, VariableChunkOfOneVariable)
{
  const ScriptVariableStore store{{"a", 1}};
  const std::vector<uint8_t> chunk = WriteScriptVariables(store);
  // The 22 is the length of the whole chunk: 12 bytes in front, two for "a" and its terminator,
  // eight for the value.
  const std::vector<uint8_t> expected = {0x53, 0x43, 0x52, 0x20, 1, 0, 0, 0, 22, 0, 0,
                                         0,    0x61, 0,    1,    0, 0, 0, 0, 0,  0, 0};
  EXPECT_EQ(chunk, expected);
}

TEST(SaveImage, RoundTripKeepsHeaderBodyAndExtra)
{
  // The value of b needs more than 32 bits, so a store that cuts values to 32 would be noticed.
  const SaveRecord written = MakeRecord(u"第一章", {{"a", 1}, {"b", 0x700000002}});
  SaveRecord read;
  const std::vector<uint8_t> image = LayOutSaveImage(written);
  ASSERT_TRUE(ParseSaveImage(image.data(), image.size(), 65001, read));
  EXPECT_EQ(read.header.size, image.size());
  EXPECT_EQ(read.header.marker, kSaveMarker);
  EXPECT_EQ(std::u16string(read.header.title), u"第一章");
  EXPECT_STREQ(read.header.filename, "trial");
  EXPECT_STREQ(read.header.label, "top");
  EXPECT_EQ(read.body, written.body);
  EXPECT_EQ(read.extra, written.extra);
  // Parsing hands back the body as raw bytes and does not split it into chunks.
  EXPECT_TRUE(read.chunks.empty());
}

// The version 5 header is 208 bytes, 64 fewer than version 6. The body's length therefore sits at
// 208 and the body itself at 212.
TEST(SaveImage, VersionFiveHeaderIsConvertedAndItsBodyStartsAt212)
{
  const SaveRecord record = MakeRecord(u"", {{"x", 5}});
  // "Title" in Shift-JIS: 0x83 0x5E is a katakana letter.
  const std::vector<uint8_t> image = VersionFiveImage(record, "\x83\x5E-1");
  EXPECT_EQ(load_le32(image.data() + 208), record.body.size());
  SaveRecord read;
  // Code page 932 is needed for the old title, which is stored as bytes: 83 5E becomes one UTF-16
  // unit, and "-1" follows unchanged. The caller sees a version 6 header whichever version was
  // read.
  ASSERT_TRUE(ParseSaveImage(image.data(), image.size(), 932, read));
  EXPECT_EQ(read.header.version, 6u);
  EXPECT_EQ(std::u16string(read.header.title), u"タ-1");
  EXPECT_STREQ(read.header.filename, "trial");
  EXPECT_EQ(read.body, record.body);
  EXPECT_EQ(read.extra, record.extra);
}

TEST(SaveImage, HeaderChecks)
{
  std::vector<uint8_t> image = LayOutSaveImage(SaveRecord{});
  struct row {
    uint32_t version;
    size_t length;
    bool accepted;
  };
  // Each version has its own minimum: 272 bytes for 6 and 208 for 5, with one byte less refused.
  // Versions 4 and 7 fail at full length. Seven bytes cannot even hold the version, which occupies
  // bytes 4 to 7.
  const row rows[] = {{6, 280, true},  {6, 272, true}, {6, 271, false}, {4, 280, false},
                      {7, 280, false}, {5, 208, true}, {5, 207, false}, {6, 7, false}};
  for (const row& r : rows) {
    store_le32(image.data() + 4, r.version);
    SaveHeader header;
    EXPECT_EQ(CheckSaveHeader(&header, image.data(), r.length, 65001).has_value(), r.accepted)
        << r.version << " " << r.length;
  }
}

TEST(SaveImage, BlocksThatOverrunTheImageAreLeftEmpty)
{
  SaveRecord record = MakeRecord(u"t", {{"a", 1}});
  std::vector<uint8_t> image = LayOutSaveImage(record);
  SaveRecord read;
  // The body would start at 276, so a length equal to the whole image runs past the end. Parsing
  // still succeeds because the header is good, but extra is lost too, as its position depends on
  // the body's length.
  store_le32(image.data() + 272, static_cast<uint32_t>(image.size()));
  ASSERT_TRUE(ParseSaveImage(image.data(), image.size(), 65001, read));
  EXPECT_TRUE(read.body.empty());
  EXPECT_TRUE(read.extra.empty());
  // In 32 bits 276 + 0xFFFFFFF0 comes out as 260, which lies inside the image and would pass a
  // plain bounds test.
  store_le32(image.data() + 272, 0xFFFFFFF0u);  // would wrap a 32-bit position
  ASSERT_TRUE(ParseSaveImage(image.data(), image.size(), 65001, read));
  EXPECT_TRUE(read.body.empty());
}

TEST(SaveImage, HeaderTextsAreReadWithinTheirFields)
{
  std::vector<uint8_t> image = LayOutSaveImage(SaveRecord{});
  // The four texts are filled to their last byte, with no terminator anywhere. The check has to
  // end each one itself, so 64 characters read as 63 and 32 as 31.
  std::memset(image.data() + 16, 'p', 64);
  for (size_t i = 80; i < 208; ++i) image[i] = 0x41;
  std::memset(image.data() + 208, 'f', 32);
  std::memset(image.data() + 240, 'l', 32);
  SaveHeader h;
  ASSERT_TRUE(CheckSaveHeader(&h, image.data(), image.size(), 65001));
  EXPECT_EQ(std::strlen(h.ProductName), 63u);
  EXPECT_EQ(std::u16string(h.title).size(), 63u);
  EXPECT_EQ(std::strlen(h.filename), 31u);
  EXPECT_EQ(std::strlen(h.label), 31u);
}

// Gives these tests a suite name of their own; the folder and the put and bytes helpers come from
// save_test.
class SaveFileTest : public save_test {};

TEST_F(SaveFileTest, WrittenFileReadsBack)
{
  const SaveRecord written = MakeRecord(u"Ch.1", {{"a", 1}});
  const std::u16string path = folder_.wide("save/save001.dat");
  ASSERT_TRUE(WriteSaveImage(path.c_str(), written));
  SaveRecord read;
  ASSERT_TRUE(ReadSaveImage(path.c_str(), 0, read));
  EXPECT_EQ(read.body, written.body);
  std::string dump;
  // The argument is the number in the file name, so this is save001.dat as written, still packed.
  const std::string file = bytes(1);
  ASSERT_TRUE(DumpSaveFile(reinterpret_cast<const uint8_t*>(file.data()), file.size(), dump));
  EXPECT_NE(dump.find("title: \"Ch.1\""), std::string::npos) << dump;
  // The dump shows a value as two 32-bit halves, the low one first.
  EXPECT_NE(dump.find("  a = 1 (00000001 00000000)"), std::string::npos) << dump;
  EXPECT_NE(dump.find("game data: 4 bytes"), std::string::npos) << dump;
}

TEST_F(SaveFileTest, DamagedFilesAreRefusedWithOneLineNamingTheFile)
{
  const std::string good = PackRecord(MakeRecord(u"t", {{"a", 1}, {"b", 2}}));
  std::vector<std::string> damaged;
  // Every shorter prefix is tried, beginning with the empty file.
  for (size_t length = 0; length < good.size(); ++length) damaged.push_back(good.substr(0, length));
  // The stream has no checksum of its own: a damaged byte is caught where
  // the inflater sees it, here a block type that does not exist.
  std::string flipped = good;
  // Bits 1 and 2 of a deflate block's first byte give its type; setting both makes type 3, which
  // is reserved.
  flipped[12] = static_cast<char>(flipped[12] | 0x06);
  damaged.push_back(flipped);
  // This one unpacks without error and is refused only by the header check, so both stages are
  // covered.
  std::vector<uint8_t> bad_version = LayOutSaveImage(MakeRecord(u"t", {}));
  store_le32(bad_version.data() + 4, 7);
  damaged.push_back(Pack(bad_version));
  const std::u16string path = folder_.wide("save/save002.dat");
  for (const std::string& content : damaged) {
    put(2, content);
    ::testing::internal::CaptureStderr();
    SaveRecord read;
    EXPECT_FALSE(ReadSaveImage(path.c_str(), 0, read)) << content.size();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountLines(log, "save002.dat"), 1) << log;
    // A refused file must not leave a half-filled record behind, even when its image could be
    // unpacked.
    EXPECT_EQ(read.header.marker, 0u);
    EXPECT_TRUE(read.body.empty());
    std::string dump;
    EXPECT_FALSE(DumpSaveFile(reinterpret_cast<const uint8_t*>(content.data()), content.size(), dump));
  }
}

// An absent file is an ordinary empty slot and logs nothing, while the empty file in the test
// above logs one line.
TEST_F(SaveFileTest, MissingFileIsRefusedQuietly)
{
  ::testing::internal::CaptureStderr();
  SaveRecord read;
  EXPECT_FALSE(ReadSaveImage(folder_.wide("save/save050.dat").c_str(), 0, read));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
