// The gallery's data: the loaders, the scrambled flag file, seen flags,
// full completion and the title's pages.
#include <cstring>

#include "platform/little_endian.h"
#include "script/log_capture.h"
#include "system_menus/title/gallery_data.h"
#include "system_menus/title/title_scramble.h"
#include "support/data_name_cases.h"
#include "support/program_files.h"
#include "title_fixture.h"

namespace {

// Loads through the real loaders in the order they depend on each other: the flag table gets one
// byte per entry, and LoadTitleFlags fails while the scramble code is 0.
class GalleryTest : public TitleTest {
 protected:
  // Entries, a code and an empty flag file number 0.
  void LoadGallery(const std::vector<std::string>& entries)
  {
    write_data(process_file_name("title_test_names"), EntryRecords(entries));
    write_data("title_test_code", Words({0x1234567}));
    // A failed ASSERT leaves only this helper, so the calling test would still run on.
    ASSERT_TRUE(LoadTitleNames(process_file_name("title_test_names")));
    ASSERT_TRUE(LoadTitleScrambleCode("title_test_code"));
    ASSERT_TRUE(LoadTitleFlags(0));
  }
  // The flag file's mode, seed and unscrambled log.
  struct flag_file_t {
    // Mode 0 is what a missing or too short file yields, so a test that expects mode 2 also proves
    // that the file was written.
    uint32_t mode = 0, seed = 0;
    std::string log;
  };
  // The first 8 bytes, mode and seed, are plain and only the rest is scrambled. Running the same
  // routine again with the code now in the gallery restores the log, so a scramble code must be
  // loaded first.
  flag_file_t ReadFlagFile(int n = 0) const
  {
    std::string bytes = temp_folder::read(flag_file(n));
    flag_file_t f;
    if (bytes.size() < 8) return f;
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    f.mode = load_le32(p);
    f.seed = load_le32(p + 4);
    ScrambleTitleData(f.mode, f.seed, Gallery().scramble_code, p + 8, bytes.size() - 8);
    f.log = bytes.substr(8);
    return f;
  }
  // The log is taken by value because it is scrambled in place. The code must equal the one
  // LoadGallery writes, or the loader would read garbage.
  void WriteFlagFile(uint32_t mode, uint32_t seed, std::string log, int n = 0) const
  {
    std::string bytes(8, '\0');
    store_le32(reinterpret_cast<uint8_t*>(bytes.data()), mode);
    store_le32(reinterpret_cast<uint8_t*>(bytes.data()) + 4, seed);
    ScrambleTitleData(mode, seed, 0x1234567, reinterpret_cast<uint8_t*>(log.data()), log.size());
    temp_folder::write(flag_file(n), bytes + log);
  }
};

// The index counts 32-bit words, so word 256 starts at byte 1024.
uint32_t word(const std::vector<uint8_t>& data, std::size_t i) { return load_le32(data.data() + 4 * i); }

}  // namespace

TEST(TitleScramble, WordsTakeARunningValueResetEvery256Words)
{
  const uint32_t seed = 0x00F0000F, code = 0x01010101;
  // 257 words reach one past the reset, and 3 more bytes are too few for a word.
  std::vector<uint8_t> data(257 * 4 + 3, 0);
  ASSERT_TRUE(ScrambleTitleData(2, seed, code, data.data(), data.size()));
  // The data is all zeros, so every result is the running value itself. In mode 2 it starts from
  // the complement of the seed, 0xFF0FFFF0; adding the code wraps in 32 bits to 0x001100F1, and
  // the next word is 0x011201F2.
  EXPECT_EQ(word(data, 0), ~seed + code);
  EXPECT_EQ(word(data, 1), ~seed + 2 * code);
  EXPECT_EQ(word(data, 255), ~seed + 256 * code);
  EXPECT_EQ(word(data, 256), ~(~seed + 256 * code) + code) << "complemented again at word 256";
  EXPECT_EQ(data[257 * 4], 0) << "the 1 to 3 tail bytes stay as they are";
  EXPECT_EQ(data[257 * 4 + 2], 0);
  ASSERT_TRUE(ScrambleTitleData(2, seed, code, data.data(), data.size()));
  EXPECT_EQ(data, std::vector<uint8_t>(data.size(), 0)) << "the same routine unscrambles";

  std::vector<uint8_t> one(8, 0);
  ASSERT_TRUE(ScrambleTitleData(1, 0, code, one.data(), one.size()));
  EXPECT_EQ(word(one, 0), 1 + code) << "mode 1 starts from 1 when the seed is 0";
  EXPECT_TRUE(ScrambleTitleData(0, 5, code, one.data(), one.size()));
  EXPECT_FALSE(ScrambleTitleData(3, 5, code, one.data(), one.size()));
}

TEST_F(GalleryTest, EachLoaderReportsItsFailure)
{
  // One byte short of a 64-byte record; the three-byte file is likewise one short of a 32-bit
  // word.
  write_data("title_test_short", std::string(63, 'x'));
  write_data("title_test_three", "abc");
  struct Case {
    bool (*load)(const std::string&);
    const char* file;
    const char* line;
  };
  const Case cases[] = {
      {LoadTitleNames, "title_test_short", "Title: LoadName error."},
      {LoadTitleNames, "title_test_missing", "Title: LoadName error."},
      {LoadTitleBalloons, "title_test_short", "Title: LoadBalloon error."},
      {LoadTitlePages, "title_test_three", "Title: LoadPage error."},
      {LoadTitleScrambleCode, "title_test_three", "Title: LoadScranbleCode error."},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that a line logged by an earlier case cannot satisfy a later
    // one.
    LogCapture log;
    EXPECT_FALSE(c.load(c.file)) << c.line;
    EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.line;
  }
  LogCapture log;
  EXPECT_TRUE(LoadTitleBalloons("title_test_missing")) << "a missing balloon file is no error";
  EXPECT_EQ(log.Text(), "");
}

TEST_F(GalleryTest, TablesLoadWholeRecords)
{
  // The four bytes after the second record are no whole record and are dropped.
  write_data(process_file_name("title_test_names"), EntryRecords({"sun+moon", "*locked"}) + "tail");
  ASSERT_TRUE(LoadTitleNames(process_file_name("title_test_names")));
  EXPECT_EQ(Gallery().entries, (std::vector<std::string>{"sun+moon", "*locked"}));

  // Two 64-byte records of UTF-16 text; the first stays all NUL and loads as an empty string,
  // keeping the second at index 1.
  std::string balloons(128, '\0');
  const char16_t text[] = u"Dawn";
  // Copies 8 of the 10 bytes: the terminator is left out, as the record is already zero there.
  std::memcpy(balloons.data() + 64, text, sizeof text - 2);
  write_data("title_test_balloons", balloons);
  ASSERT_TRUE(LoadTitleBalloons("title_test_balloons"));
  EXPECT_EQ(Gallery().balloons, (std::vector<std::u16string>{u"", u"Dawn"}));

  // A mode other than -1 is set first, so that the check below shows the page loader resetting it.
  SetTitleMode(4);
  write_data("title_test_pages", Words({2, 5}));
  ASSERT_TRUE(LoadTitlePages("title_test_pages"));
  EXPECT_EQ(Gallery().mode, -1);
  EXPECT_EQ(Gallery().page_counts, (std::vector<int32_t>{2, 5}));

  LogCapture log;
  EXPECT_FALSE(LoadTitlePages("title_test_missing"));
  EXPECT_TRUE(Gallery().entries.empty()) << "a missing page file empties the entry list";
  EXPECT_EQ(Gallery().page_counts, (std::vector<int32_t>{2, 5}));
}

// Follows a name from its first mark into the file and back: matching ignores case, a placeholder
// or unknown name is refused, and the log keeps the spelling that was marked first.
TEST_F(GalleryTest, SeenNamesAreKeptScrambledInTheFlagFile)
{
  LoadGallery({"sun+moon+*star", "rain"});
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{0, 0}));
  EXPECT_FALSE(std::filesystem::exists(flag_file(0))) << "nothing seen, nothing written";

  EXPECT_TRUE(SetMeFlag("MOON", true));
  EXPECT_TRUE(SetMeFlag("moon", true)) << "a name seen before";
  EXPECT_FALSE(SetMeFlag("*star", true));
  EXPECT_FALSE(SetMeFlag("snow", true));
  // The second name of the first entry is bit 1, hence 2; the repeated mark adds neither a bit nor
  // a second log line.
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{2, 0}));
  const flag_file_t first = ReadFlagFile();
  EXPECT_EQ(first.mode, 2u);
  EXPECT_EQ(first.log, std::string("MOON\0", 5));
  EXPECT_TRUE(CheckFlag("Moon"));
  EXPECT_FALSE(CheckFlag("sun"));
  EXPECT_FALSE(CheckFlag(""));

  // Clears the bits by hand, so that they can only come back from the file.
  Gallery().flags.assign(2, 0);
  ASSERT_TRUE(LoadTitleFlags(0));
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{2, 0})) << "the file's names are seen again";
  const flag_file_t second = ReadFlagFile();
  EXPECT_EQ(second.log, first.log);
  EXPECT_NE(second.seed, first.seed) << "written anew with a fresh seed";
}

TEST_F(GalleryTest, NamesAreSeenByDataName)
{
  const utf8_ansi_code_page utf8;
  for (const data_name_case& c : data_name_cases) {
    const std::string b = utf8_ansi_code_page::narrow(c.b);
    SCOPED_TRACE(b);
    LoadGallery({utf8_ansi_code_page::narrow(c.a)});
    // Marking and asking must agree for every pair: both succeed when the names count as the same
    // and both fail otherwise.
    EXPECT_EQ(SetMeFlag(b, false), c.same);
    EXPECT_EQ(CheckFlag(b), c.same);
  }
}

TEST_F(GalleryTest, AModeOneFileIsRewrittenInModeTwoWithoutStrangers)
{
  LoadGallery({"sun+moon", "rain"});
  // The explicit length of 13 keeps the inner NULs, which a plain literal would end at; sun comes
  // last without one.
  WriteFlagFile(1, 77, std::string("rain\0gone\0sun", 13));
  ASSERT_TRUE(LoadTitleFlags(0));
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{1, 1})) << "a last name without its NUL still counts";
  const flag_file_t rewritten = ReadFlagFile();
  EXPECT_EQ(rewritten.mode, 2u);
  EXPECT_EQ(rewritten.log, std::string("rain\0sun\0", 9)) << "unmatched names drop out";

  // Read as a header these bytes would give an unknown mode, yet the load succeeds, so the length
  // is what decides.
  temp_folder::write(flag_file(0), std::string(9, '\x01'));
  ASSERT_TRUE(LoadTitleFlags(0));
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{0, 0})) << "under 10 bytes is an empty log";

  // With 8 header bytes and 3 of log the file is long enough for its mode to matter.
  WriteFlagFile(7, 1, "sun");
  LogCapture log;
  EXPECT_FALSE(LoadTitleFlags(0)) << "an unknown mode";
  EXPECT_TRUE(Gallery().flags.empty());
  EXPECT_NE(log.Text().find("Title: LoadFlag error."), std::string::npos);
}

TEST_F(GalleryTest, TheFlagFileNeverTakesTheNumberOfASave)
{
  LoadGallery({"sun"});
  // Stands in the place of a save, to show that a refused number leaves the file on disk
  // untouched.
  temp_folder::write(flag_file(1), "a save");
  for (int n : {1, 50, 112, 311, 980}) {
    LogCapture log;
    EXPECT_FALSE(LoadTitleFlags(n)) << n;
    EXPECT_NE(log.Text().find("Title: LoadFlag error."), std::string::npos) << n;
  }
  EXPECT_EQ(temp_folder::read(flag_file(1)), "a save");
  EXPECT_TRUE(LoadTitleFlags(113));

  Gallery().scramble_code = 0;
  LogCapture log;
  EXPECT_FALSE(LoadTitleFlags(0)) << "no code";
  EXPECT_TRUE(Gallery().flags.empty());
}

TEST_F(GalleryTest, ANinthNameIsNeverMarkedAndIsReported)
{
  // A flag byte holds eight names, so a to h take bits 0 to 7 and the ninth has none left.
  LoadGallery({"a+b+c+d+e+f+g+h+ninth", "other"});
  {
    LogCapture log;
    EXPECT_FALSE(SetMeFlag("ninth", false));
    EXPECT_NE(log.Text().find("Title: SetMeFlag error: item(\"a+b+c+d+e+f+g+h+ninth\") fname(\"ninth\")"),
              std::string::npos);
  }
  EXPECT_TRUE(SetMeFlag("other", false)) << "the search goes on with the next entry";
  {
    LogCapture log;
    EXPECT_FALSE(CheckFlag("ninth"));
    EXPECT_NE(log.Text().find("Title: FindFlag error"), std::string::npos);
  }
  LogCapture log;
  // Fails because of the ninth name, although a to h get their bits and the byte becomes 0xFF.
  EXPECT_FALSE(SetFullCompFlag(false));
  EXPECT_FALSE(CheckFullCompFlag());
  const std::string text = log.Text();
  EXPECT_NE(text.find("Title: SetFullCompFlag error: item(\"a+b+c+d+e+f+g+h+ninth\") 0"), std::string::npos);
  EXPECT_NE(text.find("Title: CheckFullCompFlag error: item(\"a+b+c+d+e+f+g+h+ninth\") 0"), std::string::npos);
  EXPECT_EQ(Gallery().flags[0], 0xFF) << "what was marked stays marked";
}

TEST_F(GalleryTest, FullCompletionCountsEveryNameButPlaceholders)
{
  EXPECT_FALSE(CheckFullCompFlag()) << "no entries";
  EXPECT_FALSE(SetFullCompFlag(true));
  LoadGallery({"sun+moon+*star", "rain", "*hidden"});
  EXPECT_FALSE(CheckFullCompFlag());
  EXPECT_TRUE(SetFullCompFlag(true));
  // Sun gives 1 and moon 2, together 3; the starred names get no bit, so the last entry stays 0.
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{3, 1, 0}));
  EXPECT_TRUE(CheckFullCompFlag());
  // The names are logged in entry order, each with its NUL: 4 + 5 + 5 bytes.
  EXPECT_EQ(ReadFlagFile().log, std::string("sun\0moon\0rain\0", 14));

  // Leaves three entries with a single flag byte, so both functions stop at entry 1 and report
  // index against table size.
  Gallery().flags.resize(1);
  LogCapture log;
  EXPECT_FALSE(CheckFullCompFlag());
  EXPECT_FALSE(SetFullCompFlag(false));
  const std::string text = log.Text();
  EXPECT_NE(text.find("Title: CheckFullCompFlag error: 1 < 1"), std::string::npos);
  EXPECT_NE(text.find("Title: SetFullCompFlag error: 1 < 1"), std::string::npos);

  LoadGallery({"*a+*b"});
  EXPECT_TRUE(CheckFullCompFlag()) << "placeholders count as seen";
}

TEST_F(GalleryTest, FlagBytesReadAndWriteWithinTheTable)
{
  LoadGallery({"sun", "rain"});
  // The table stores bytes, so only 0xFF is read back from 0x1FF.
  SetSave99Flag(1, 0x1FF);
  EXPECT_EQ(GetSave99Flag(1), 0xFF);
  // Numbers 2 and -1 lie outside the two-byte table: the write is ignored and the read gives 0.
  SetSave99Flag(2, 1);
  SetSave99Flag(-1, 1);
  EXPECT_EQ(GetSave99Flag(2), 0);
  EXPECT_EQ(GetSave99Flag(-1), 0);
  UnlockGallery();
  EXPECT_EQ(Gallery().flags, (std::vector<uint8_t>{0xFF, 0xFF}));
  EXPECT_TRUE(Gallery().seen_log.empty()) << "unlocking changes no log and no file";
  EXPECT_FALSE(std::filesystem::exists(flag_file(0)));
}

TEST_F(GalleryTest, PagesWrapBetweenOneAndTheCount)
{
  EXPECT_EQ(GetTitlePage(), -1) << "before a mode";
  StepTitlePage(1);
  EXPECT_EQ(GetTitlePage(), -1);
  SetTitleMode(2);
  EXPECT_EQ(GetTitlePage(), -1);
  StepTitlePage(1);
  EXPECT_EQ(GetTitlePage(), -1) << "no page count yet";
  SetTitlePageMax(3);
  std::vector<int32_t> pages;
  for (int i = 0; i < 3; ++i) {
    // From -1 the step gives 0, which is below 1 and becomes the last page, 3. The next gives 4,
    // past the count, and becomes 1; then comes 2.
    StepTitlePage(1);
    pages.push_back(GetTitlePage());
  }
  EXPECT_EQ(pages, (std::vector<int32_t>{3, 1, 2})) << "from no page to the last";
  SetTitlePage(1);
  StepTitlePage(-1);
  EXPECT_EQ(GetTitlePage(), 3);
  SetTitleMode(0);
  EXPECT_EQ(GetTitlePage(), -1) << "each mode has its own page";
}
