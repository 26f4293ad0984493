/*
 * Loads and saves loose files in a temporary folder and checks contents, reported sizes, the text
 * logged to stderr and which files are left on disk. Loads return a block that is false on failure
 * and carries four zero bytes past its end. SaveFile has the data written to a temporary file
 * beside the target and then moves it into place, so the failure tests look for an unchanged
 * target and no TLX file left behind. The current language folder is shared state that outlives a
 * test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "foundation/file_layer.h"
#include "foundation/language_folder.h"
#include "foundation/utf_text.h"
#include "platform/module.h"
#include "support/data_name_cases.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string block_text(const loaded_block& b) { return std::string(reinterpret_cast<const char*>(b.data()), b.size()); }

// Counts names that begin with TLX, the prefix of the files SaveFile writes first; rfind with
// position 0 is a test for a prefix.
std::size_t temp_files_in(const fs::path& folder)
{
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind("TLX", 0) == 0) ++n;
  return n;
}

TEST(FileLayer, LoadedBlocksEndInFourZeroBytesAndHonourTheMaximum)
{
  temp_folder t;
  temp_folder::write(t.path() / "a.bin", "abcdefgh");
  // Preset to a value no file here has, so a size left unwritten is noticed.
  std::size_t size = 99;
  loaded_block whole = load_file(t.wide("a.bin").c_str(), &size);
  ASSERT_TRUE(whole);
  EXPECT_EQ(size, 8u);
  EXPECT_EQ(block_text(whole), "abcdefgh");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(whole.data()[8 + i], 0);

  // A maximum of 3 ends the block after abc, and the zeros follow there, not after the eighth
  // byte.
  loaded_block part = read_data_file(t.wide("a.bin").c_str(), &size, 3);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(block_text(part), "abc");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(part.data()[3 + i], 0);

  temp_folder::write(t.path() / "empty.bin", "");
  loaded_block empty = load_file(t.wide("empty.bin").c_str(), &size);
  // An empty file still gives a valid block of size 0, which tells it apart from a missing one.
  ASSERT_TRUE(empty);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(empty.data()[0], 0);
}

TEST(FileLayer, PathsIgnoreCaseAndSeparatorsAndStartAtTheProgramFolder)
{
  temp_folder t;
  temp_folder::write(t.path() / "Data" / "Table.BIN", "xy");
  EXPECT_EQ(block_text(load_file((t.wide() + u"\\data\\table.bin").c_str())), "xy");
  // A new file in a folder that exists under another case goes into that folder.
  ASSERT_TRUE(SaveFile((t.wide() + u"\\DATA\\new.bin").c_str(), "n", 1, false));
  EXPECT_EQ(temp_folder::read(t.path() / "Data" / "new.bin"), "n");
  // On a case-sensitive file system a save that took the path literally would have made this
  // second folder.
  EXPECT_FALSE(fs::exists(t.path() / "DATA"));

  const std::string name = "file-layer-relative-" + std::to_string(::getpid()) + ".txt";
  const fs::path local = fs::path(std::string(program_folder().begin(), program_folder().end())) / name;
  temp_folder::write(local, "relative");
  const std::u16string wide_name(name.begin(), name.end());
  file_find_data find;
  // Starts as neither 0 nor 1, so the 0 below has to come from file_exists.
  DWORD in_archive = 7;
  EXPECT_TRUE(file_exists(wide_name.c_str(), &find, &in_archive));
  EXPECT_EQ(in_archive, 0u);
  EXPECT_EQ(find.size, 8u);
  EXPECT_EQ(find.name, program_folder() + wide_name);
  EXPECT_EQ(block_text(read_data_file(wide_name.c_str())), "relative");
  fs::remove(local);
}

// Loose folders and files answer to their names under the data names' rule,
// non-ASCII letters included, as archive entries do.
TEST(FileLayer, LooseNamesMatchByTheDataNameRule)
{
  for (const data_name_case& c : data_name_cases) {
    // A new folder for each pair keeps the names of earlier pairs from matching.
    temp_folder t;
    const std::string a = u16_to_utf8(c.a);
    temp_folder::write(t.path() / a / (a + ".bin"), "x");
    const std::u16string b(c.b);
    const std::u16string wanted = t.wide() + u"\\" + b + u"\\" + b + u".bin";
    EXPECT_EQ(file_exists(wanted.c_str()), c.same) << a << " / " << u16_to_utf8(c.b);
  }
}

TEST(FileLayer, MissingFilesAreLoggedAndGiveNothing)
{
  temp_folder t;
  const std::u16string missing = t.wide("nothing.bin");
  ::testing::internal::CaptureStderr();
  std::size_t size = 5;
  EXPECT_FALSE(load_file(missing.c_str(), &size));
  EXPECT_FALSE(load_file(nullptr));
  EXPECT_FALSE(file_exists(missing.c_str()));
  DWORD in_archive = 0;
  EXPECT_FALSE(locate_file(missing.c_str(), nullptr, &in_archive, true));
  // The flag comes back as 1 although nothing was found, so it means something only after a
  // successful call.
  EXPECT_EQ(in_archive, 1u);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Only the two load_file calls leave a line; file_exists and locate_file fail silently here. A
  // null path is logged as (NULL).
  EXPECT_EQ(err, "File not found. \"" + t.path().string() + "/nothing.bin\"\nFile not found. \"(NULL)\"\n");
  EXPECT_FALSE(file_exists(t.wide().c_str()));  // a folder is not a file
  EXPECT_FALSE(load_file(t.wide().c_str()));
}

TEST(FileLayer, LanguagePlaceholderPicksTheFirstLooseCandidate)
{
  temp_folder t;
  const std::u16string logical = t.wide() + u"\\text\\@LOCALIZAE_POINT@|\\menu.txt";
  struct row {
    const char16_t* current;
    std::vector<std::string> files;
    std::string chosen;  // relative to the folder; empty: not found on disk
  };
  // The candidates are tried as current language, no language folder, then lang_en-US. The fourth
  // row has only a lang_zh-CN file, which is no candidate while English is current, so nothing is
  // found and the path without a language folder comes back.
  const row rows[] = {
      {u"lang_ja-JP",
       {"text/lang_ja-JP/menu.txt", "text/menu.txt", "text/lang_en-US/menu.txt"},
       "text/lang_ja-JP/menu.txt"},
      {u"lang_ja-JP", {"text/menu.txt", "text/lang_en-US/menu.txt"}, "text/menu.txt"},
      {u"lang_ja-JP", {"text/lang_en-US/menu.txt"}, "text/lang_en-US/menu.txt"},
      {u"lang_en-US", {"text/lang_zh-CN/menu.txt"}, ""},
      {u"lang_ja-JP", {}, ""},
  };
  for (const row& r : rows) {
    fs::remove_all(t.path() / "text");
    for (const auto& f : r.files) temp_folder::write(t.path() / f, "x");
    set_current_language_folder(r.current);
    resolve_info report;
    const std::u16string resolved = resolve_localized_path(logical.c_str(), &report);
    EXPECT_TRUE(report.had_placeholder);
    EXPECT_EQ(report.found_on_disk, !r.chosen.empty());
    std::string expected = r.chosen.empty() ? "text/menu.txt" : r.chosen;
    std::u16string want = t.wide() + u"\\";
    for (char c : expected) want.push_back(c == '/' ? u'\\' : static_cast<char16_t>(c));
    EXPECT_EQ(resolved, want);
    EXPECT_EQ(file_exists(logical.c_str()), !r.chosen.empty());
  }
  set_current_language_folder(u"lang_en-US");
  resolve_info plain;
  EXPECT_EQ(resolve_localized_path(u"data\\x.bin", &plain), u"data\\x.bin");
  EXPECT_FALSE(plain.had_placeholder);
}

TEST(FileLayer, SaveReplacesTheTargetThroughATemporaryFile)
{
  temp_folder t;
  const std::u16string target = t.wide("save.dat");
  ASSERT_TRUE(SaveFile(target.c_str(), "first", 5, true));
  ASSERT_TRUE(SaveFile(target.c_str(), "second!", 7, true));
  EXPECT_EQ(temp_folder::read(t.path() / "save.dat"), "second!");
  EXPECT_EQ(temp_files_in(t.path()), 0u);

  // The writer sees the temporary file in the target folder, not the target.
  std::string seen;
  // The writer lists the folder while it runs, because that is when the temporary file can be
  // seen; after a successful save it has become the target.
  ASSERT_TRUE(SaveFile(target.c_str(), file_writer([&](_CFile& f) {
                         for (const auto& e : fs::directory_iterator(t.path()))
                           seen += e.path().filename().string() + ";";
                         return f.write("third", 5);
                       }),
                       false));
  EXPECT_NE(seen.find("TLX"), std::string::npos);
  EXPECT_NE(seen.find(".tmp"), std::string::npos);
  EXPECT_EQ(temp_folder::read(t.path() / "save.dat"), "third");

  // A null pointer with size 0 is a valid save and empties the file.
  ASSERT_TRUE(SaveFile(target.c_str(), nullptr, 0, false));
  EXPECT_EQ(fs::file_size(t.path() / "save.dat"), 0u);
}

TEST(FileLayer, FailingWritersLeaveTheTargetAndNoTemporaryFile)
{
  temp_folder t;
  const std::u16string target = t.wide("keep.dat");
  ASSERT_TRUE(SaveFile(target.c_str(), "original", 8, false));
  // Three ways to fail: returning FALSE after some bytes, throwing after some bytes, and an empty
  // function that cannot be called. The exception must not leave SaveFile, and the bytes already
  // written must not reach the target.
  const file_writer writers[] = {
      [](_CFile& f) {
        f.write("partial", 7);
        return FALSE;
      },
      [](_CFile& f) -> BOOL {
        f.write("partial", 7);
        throw std::runtime_error("disk on fire");
      },
      file_writer(),
  };
  for (const auto& w : writers) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveFile(target.c_str(), w, true));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("SaveFile:writer: error. --\n", 0), 0u) << err;
    // The empty writer is excused from naming a temporary file in its log.
    if (w) EXPECT_NE(err.find(" + \"" + t.path().string() + "/TLX"), std::string::npos) << err;
    EXPECT_EQ(temp_folder::read(t.path() / "keep.dat"), "original");
    EXPECT_EQ(temp_files_in(t.path()), 0u);
  }
}

TEST(FileLayer, FailedMoveIsLoggedAndCleanedUp)
{
  temp_folder t;
  fs::create_directories(t.path() / "occupied" / "inner");  // a non-empty folder cannot be replaced
  ::testing::internal::CaptureStderr();
  // The writing succeeds and only the move fails, so the temporary file has to be cleaned up after
  // the data was complete.
  EXPECT_FALSE(SaveFile(t.wide("occupied").c_str(), "x", 1, false));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err.rfind("SaveFile:MoveFileEx: error. ", 0), 0u) << err;
  EXPECT_EQ(temp_files_in(t.path()), 0u);
  EXPECT_TRUE(fs::is_directory(t.path() / "occupied" / "inner"));
}

TEST(FileLayer, SavingIntoAMissingFolderCreatesItAndWritesDirectly)
{
  temp_folder t;
  ASSERT_TRUE(SaveFile(t.wide("new/deeper/file.txt").c_str(), "made", 4, true));
  EXPECT_EQ(temp_folder::read(t.path() / "new" / "deeper" / "file.txt"), "made");

  temp_folder::write(t.path() / "plain", "file, not folder");
  ::testing::internal::CaptureStderr();
  // A regular file named plain stands where the folder would have to be; error 3 is
  // ERROR_PATH_NOT_FOUND.
  EXPECT_FALSE(SaveFileNoTmp(t.wide("plain/inside.txt").c_str(), StandardWriter{"x", 1}, false));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "SaveFileNoTmp:_CFile::open: error. 3\n");

  // Without room for a temporary file nothing is written in place.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveFile(t.wide("plain/inside.txt").c_str(), "x", 1, true));
  EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("SaveFile:CreateTempFile: error. ", 0), 0u);
  EXPECT_EQ(temp_folder::read(t.path() / "plain"), "file, not folder");
}

TEST(FileLayer, StaleTemporaryFilesOfUnfinishedWritesAreRemoved)
{
  temp_folder t;
  // Only regular files whose names start with TLX and end in .tmp go: a name that runs on after
  // .tmp, one with another prefix and a folder with a matching name all stay.
  for (const char* name : {"TLX1F.tmp", "TLXFFFF.tmp", "TLX1F.tmp.keep", "other.tmp", "save.dat"})
    temp_folder::write(t.path() / name, "x");
  fs::create_directory(t.path() / "TLX2.tmp");
  ::testing::internal::CaptureStderr();
  remove_stale_temporary_files(t.wide().c_str());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("removed the temporary file of an unfinished write \"" + (t.path() / "TLX1F.tmp").string()),
            std::string::npos)
      << err;
  // One line is logged per removed file, and two files match.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(t.path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"TLX1F.tmp.keep", "TLX2.tmp", "other.tmp", "save.dat"}));
}

TEST(FileLayer, OnlyRegularFilesLoad)
{
  temp_folder t;
  // A FIFO with no writer would block an ordinary open for reading, so the load must turn it down
  // instead of waiting.
  ASSERT_EQ(::mkfifo((t.path() / "fifo.bin").c_str(), 0600), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(load_file(t.wide("fifo.bin").c_str()));
  ::testing::internal::GetCapturedStderr();
}

TEST(FileLayer, CanonicalArchivePaths)
{
  EXPECT_EQ(canonical_archive_path(u"data\\.\\a\\..\\b.bin"), u"data\\b.bin");
  // Each .. removes the folder before it, and at the root there is none left to remove, so the
  // extra ones vanish and only x remains.
  EXPECT_EQ(canonical_archive_path(u"..\\..\\x"), u"x");
  EXPECT_EQ(canonical_archive_path(u"a/./b"), u"a\\b");
}

}  // namespace

#include "foundation/zip_block.h"

namespace {
TEST(FileLayer, ZippedSaveWritesOneCompressedBlock)
{
  temp_folder t;
  const std::string data(5000, 'z');
  ASSERT_TRUE(SaveZippedFile(t.wide("z.bin").c_str(), data.data(), data.size(), true));
  const std::string block = temp_folder::read(t.path() / "z.bin");
  // 5000 equal bytes compress to far fewer, so a block as long as the data would mean it was
  // stored raw.
  EXPECT_LT(block.size(), data.size());
  std::uint32_t size = 0;
  const auto restored = ZipToByte(block.data(), block.size(), &size);
  ASSERT_TRUE(restored);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(restored.get()), size), data);

  ::testing::internal::CaptureStderr();
  fs::create_directories(t.path() / "dir" / "inner");
  // The move onto a non-empty folder fails inside SaveFile, and SaveZippedFile adds a line of its
  // own to the log.
  EXPECT_FALSE(SaveZippedFile(t.wide("dir").c_str(), data.data(), data.size(), false));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("SaveZippedFile:SaveFile: error. --"), std::string::npos);
}
}  // namespace
