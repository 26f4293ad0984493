/*
 * Writes small archives into a temporary folder, mounts them and reads the entries back by name,
 * checking contents, the last error and the text logged to stderr. pak_mount takes one archive and
 * reports on it directly; mount_archives takes a wildcard and finishes on a thread, so
 * wait_for_mounts has to come before the reads. The mounts feed one index reached through free
 * functions, and no test here unmounts anything. Exact values of pak_file_count therefore hold
 * only if nothing else is mounted in the process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "foundation/archives.h"
#include "foundation/file_layer.h"
#include "foundation/language_folder.h"
#include "pak_fixture.h"
#include "support/temp_folder.h"
#include "platform/module.h"

namespace fs = std::filesystem;

namespace {

// Asks for the size with a null buffer first, then reads into a string of that size. The two
// markers tell the stages apart: "<missing>" means the size query failed, which a refused size
// causes as well as an unknown name, and "<failed>" means the contents could not be read. An empty
// entry gives an empty string.
std::string read_entry(const std::u16string& path)
{
  DWORD size = 0;
  if (!pak_read_entry(path.c_str(), nullptr, 0, &size)) return "<missing>";
  std::string out(size, '\0');
  DWORD got = 0;
  if (!pak_read_entry(path.c_str(), out.data(), size, &got)) return "<failed>";
  out.resize(got);
  return out;
}

// Overwrites four bytes in place, lowest byte first, so 0x014B4150 is written as 50 41 4B 01.
// Opening for both in and out keeps the rest of the file; out alone would truncate it.
void patch32(const fs::path& file, std::streamoff at, std::uint32_t value)
{
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 24)};
  f.write(bytes, 4);
}

// Polls for at least five seconds before giving up. The assertion leaves only this helper when it
// fails, so the calling test still runs on and reports its own failures too.
void wait_for_mounts()
{
  for (int i = 0; i < 5000 && !archives_mounted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(archives_mounted());
}

}  // namespace

TEST(Archives, MountedArchiveIsMergedOnItsThreadAndSignalled)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  std::string big(200000, '\0');
  // The pattern repeats every 251 bytes, which is no factor of a power of two, so blocks lost or
  // swapped at the usual buffer sizes change the contents.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  write_archive(dir / "a.pak",
                {pak_folder("data", {pak_file("one.txt", "first"), pak_file("big.bin", big), pak_file("empty", "")}),
                 pak_file("top.txt", "top")});
  ASSERT_TRUE(mount_archives(wide(dir / "*.pak")));
  wait_for_mounts();
  EXPECT_EQ("first", read_entry(u"data\\one.txt"));
  EXPECT_EQ("top", read_entry(u"\\TOP.TXT"));
  EXPECT_EQ(big, read_entry(u"Data\\Big.bin"));
  EXPECT_EQ("", read_entry(u"data\\empty"));
  EXPECT_EQ("<missing>", read_entry(u"data\\two.txt"));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, pak_last_error());
  EXPECT_EQ("<missing>", read_entry(u"nothere\\one.txt"));
  EXPECT_EQ(4u, pak_file_count());
  // The three contents with bytes in them add up to 200008. The folder counts as no file, and the
  // empty entry counts as a file of size 0.
  EXPECT_EQ(5u + 200000u + 3u, pak_total_size());
}

TEST(Archives, ProgramFolderPrefixInAnyCaseIsIgnored)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  ASSERT_TRUE(pak_mount(wide(write_archive(dir / "p.pak", {pak_folder("data", {pak_file("x.dat", "x")})})), nullptr));
  std::u16string lower = program_folder();
  for (char16_t& c : lower)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  for (const std::u16string& path :
       {program_folder() + u"data\\x.dat", lower + u"DATA\\X.DAT", std::u16string(u"data/x.dat")})
    EXPECT_EQ("x", read_entry(path));
}

TEST(Archives, ReadsAtMostTheMaximum)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  ASSERT_TRUE(pak_mount(wide(write_archive(dir / "m.pak", {pak_file("abc.txt", "abcdefghij")})), nullptr));
  DWORD size = 0;
  ASSERT_TRUE(pak_read_entry(u"abc.txt", nullptr, 0, &size));
  EXPECT_EQ(10u, size);
  // The dashes show how far the read goes: four bytes are replaced, the next three stay, and no
  // terminator is added after the d.
  char buffer[8] = "-------";
  ASSERT_TRUE(pak_read_entry(u"abc.txt", buffer, 4, &size));
  EXPECT_EQ(4u, size);
  EXPECT_EQ(std::string("abcd---"), buffer);
}

struct language_case_t {
  const char* current;
  const char16_t* path;
  const char* expected;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter, instead
// of dumping the struct's bytes.
void PrintTo(const language_case_t& c, std::ostream* os) { *os << c.current << " " << c.expected; }

class ArchiveLanguages : public ::testing::TestWithParam<language_case_t> {};

TEST_P(ArchiveLanguages, CurrentLanguageOverridesAndEnglishFillsGaps)
{
  const language_case_t& c = GetParam();
  const std::string current = c.current;
  set_current_language_folder(std::u16string(current.begin(), current.end()));
  temp_folder tmp;
  const fs::path dir = tmp.path();
  write_archive(
      dir / "l.pak",
      {pak_folder("data", {pak_file("a.txt", "neutral a"), pak_file("n.txt", "neutral n")}),
       pak_folder("lang_en-US", {pak_folder("data", {pak_file("a.txt", "english a"), pak_file("e.txt", "english e")})}),
       pak_folder("lang_ja-JP",
                  {pak_folder("data", {pak_file("a.txt", "japanese a"), pak_file("n.txt", "japanese n")})})});
  ASSERT_TRUE(pak_mount(wide(dir / "l.pak"), nullptr));
  EXPECT_EQ(c.expected, read_entry(c.path));
}

// The rows fix the search order: the current language's folder, then the neutral path, then
// English. With lang_ja-JP, e.txt exists only in English and falls through to it; with lang_de-DE,
// which has no folder, a.txt gives the neutral text although an English one exists. A path that
// names a language folder itself is taken as written.
INSTANTIATE_TEST_SUITE_P(Table, ArchiveLanguages,
                         ::testing::Values(language_case_t{"lang_ja-JP", u"data\\a.txt", "japanese a"},
                                           language_case_t{"lang_ja-JP", u"data\\n.txt", "japanese n"},
                                           language_case_t{"lang_ja-JP", u"data\\e.txt", "english e"},
                                           language_case_t{"lang_de-DE", u"data\\a.txt", "neutral a"},
                                           language_case_t{"lang_de-DE", u"data\\e.txt", "english e"},
                                           language_case_t{"lang_de-DE", u"lang_ja-JP\\data\\a.txt", "japanese a"},
                                           language_case_t{"LANG_JA-jp", u"data\\a.txt", "japanese a"},
                                           language_case_t{"lang_en-US", u"data\\a.txt", "english a"},
                                           language_case_t{"lang_en-US", u"data\\n.txt", "neutral n"}));

struct order_case_t {
  std::uint64_t first_time, second_time;
  const char* expected;
};

void PrintTo(const order_case_t& c, std::ostream* os) { *os << c.first_time << " " << c.second_time; }

class ArchiveOrder : public ::testing::TestWithParam<order_case_t> {};

TEST_P(ArchiveOrder, LaterWriteTimeWinsWhateverTheMountOrder)
{
  const order_case_t& c = GetParam();
  temp_folder tmp;
  const fs::path dir = tmp.path();
  write_archive(dir / "1.pak", {pak_folder("d", {pak_file("same.txt", "first", c.first_time)})});
  write_archive(dir / "2.pak", {pak_folder("d", {pak_file("same.txt", "second", c.second_time)})});
  ASSERT_TRUE(pak_mount(wide(dir / "1.pak"), nullptr));
  // The archives are mounted in the same order in each row, and only the write times differ.
  ASSERT_TRUE(pak_mount(wide(dir / "2.pak"), nullptr));
  EXPECT_EQ(c.expected, read_entry(u"d\\same.txt"));
  EXPECT_EQ(1u, pak_file_count());
}

// With equal times, 1000 and 1000, the entry mounted first stays.
INSTANTIATE_TEST_SUITE_P(Table, ArchiveOrder,
                         ::testing::Values(order_case_t{2000, 1000, "first"}, order_case_t{1000, 2000, "second"},
                                           order_case_t{1000, 1000, "first"}));

// The last row is about running time: trying every split at each star would take exponentially
// many steps over the long run of letters before failing, so the matcher must not backtrack that
// way.
TEST(Archives, WildcardMatching)
{
  const struct {
    const char16_t* pattern;
    const char16_t* name;
    bool match;
  } cases[] = {
      {u"*.*", u"README.", true},
      {u"*.*", u"A.TXT", true},
      {u"*.TXT", u"a.txt", true},
      {u"?", u"", false},
      {u"A?", u"A", false},
      {u"A?", u"AB", true},
      {u"*", u"", true},
      {u"", u"", true},
      {u"", u"A", false},
      {u"A*B*C", u"AxxBxxC", true},
      {u"A*B*C", u"AxxCxxB", false},
      {u"*a", u"bbb", false},
      {u"**********************b", u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.match, wildcard_match(c.pattern, c.name)) << (const void*)c.pattern;
}

TEST(Archives, WildcardSearchContinuesAndFindsNamesWithoutDot)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  ASSERT_TRUE(pak_mount(
      wide(write_archive(dir / "s.pak",
                         {pak_folder("w", {pak_file("noext", "1"), pak_file("a.txt", "2"), pak_file("b.dat", "3")})})),
      nullptr));
  std::vector<std::u16string> found;
  pak_search_t search;
  // The first call gives the pattern and starts the search; a null pattern continues it from the
  // state kept in search.
  for (bool hit = pak_find(search, u"w\\*.*"); hit; hit = pak_find(search, nullptr)) found.push_back(search.data.name);
  std::sort(found.begin(), found.end());
  EXPECT_EQ((std::vector<std::u16string>{u"A.TXT", u"B.DAT", u"NOEXT"}), found);
  ASSERT_TRUE(pak_find(search, u"w\\?.txt"));
  EXPECT_EQ(u"A.TXT", search.data.name);
  EXPECT_EQ(1u, search.data.size);
  EXPECT_FALSE(pak_find(search, nullptr));
}

TEST(Archives, MatchingNothingMountsNothing)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  EXPECT_FALSE(mount_archives(wide(dir / "*.pak")));
  // With nothing to mount the state still counts as finished, so a caller that waits for it is not
  // held up.
  EXPECT_TRUE(archives_mounted());
}

TEST(Archives, DamagedArchiveIsSkippedAndTheOthersMount)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  write_archive(dir / "a.pak", {pak_file("a.txt", "a")});
  write_archive(dir / "b.pak", {pak_file("b.txt", "b")});
  write_archive(dir / "c.pak", {pak_file("c.txt", "c")});
  std::ofstream(dir / "a.pak", std::ios::in | std::ios::out | std::ios::binary).write("PAQ", 3);
  patch32(dir / "b.pak", 16 + 8, 5);  // more root entries than the index holds
  ::testing::internal::CaptureStderr();
  // One bad archive makes the result false even though c.pak still mounts.
  EXPECT_FALSE(mount_archives(wide(dir / "*.pak")));
  // Taken before wait_for_mounts, so both failures must be logged by the time mount_archives
  // returns.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, log.find("pak_mount:signature: error. 11\n + \"" + (dir / "a.pak").string() + "\"\n"))
      << log;
  EXPECT_NE(std::string::npos, log.find("pak_mount:index: error. 11\n")) << log;
  wait_for_mounts();
  EXPECT_EQ("<missing>", read_entry(u"a.txt"));
  EXPECT_EQ("<missing>", read_entry(u"b.txt"));
  EXPECT_EQ("c", read_entry(u"c.txt"));
}

TEST(Archives, BadHeadersFailWithBadFormat)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  const struct {
    std::streamoff at;
    std::uint32_t value;
  } damage[] = {
      {0, 0x014B4150},        // "PAK" followed by another byte than zero
      {8, 0x00010000},        // major version 1
      {16 + 12, 0xFFFFFFF0},  // index size far beyond what its packed bytes can hold
      {16 + 16, 0x7FFFFFFF},  // packed index past the end of the file
      {16 + 0, 0x7FFFFFF0},   // index offset past the end of the file
      {16 + 12, 3},           // index size smaller than the index inflates to
  };
  int n = 0;
  for (const auto& d : damage) {
    // Each row gets a new archive under its own number, so exactly one field is wrong at a time.
    const fs::path file = write_archive(dir / (std::to_string(n++) + ".pak"), {pak_folder("f", {pak_file("x", "y")})});
    patch32(file, d.at, d.value);
    EXPECT_FALSE(pak_mount(wide(file), nullptr)) << d.at;
    EXPECT_EQ(ERROR_BAD_FORMAT, pak_last_error()) << d.at;
  }
  const fs::path truncated = dir / "short.pak";
  std::ofstream(truncated, std::ios::binary) << "PAK";
  EXPECT_FALSE(pak_mount(wide(truncated), nullptr));
  EXPECT_FALSE(pak_mount(wide(dir / "missing.pak"), nullptr));
  EXPECT_EQ(ERROR_FILE_NOT_FOUND, pak_last_error());
}

TEST(Archives, DamagedEntryIsAFailedRead)
{
  temp_folder tmp;
  const fs::path dir = tmp.path();
  std::string text(5000, 'z');
  const fs::path file = write_archive(dir / "e.pak", {pak_file("bad.txt", text), pak_file("good.txt", "fine")});
  // The first entry's stream starts the data area; break its first bytes.
  std::vector<std::uint8_t> bytes = pak_build({pak_file("bad.txt", text), pak_file("good.txt", "fine")});
  // The offset of the data area depends on the packed index, whose size is read from a second
  // build of the same entries: the data starts after 16 + 24 header bytes and that index. Two
  // bytes of the size are enough for an index this small.
  const std::uint32_t packed_index = bytes[16 + 16] | bytes[16 + 17] << 8;
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(16 + 24 + packed_index);
  f.write("\xff\xff\xff\xff", 4);
  f.close();
  ASSERT_TRUE(pak_mount(wide(file), nullptr));
  ::testing::internal::CaptureStderr();
  // The size query still works because the index is undamaged; only inflating the contents fails,
  // so this is not "<missing>".
  EXPECT_EQ("<failed>", read_entry(u"bad.txt"));
  EXPECT_EQ("pak_read_entry:inflate: error. Data error(-3)\n + \"bad.txt\"\n",
            ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(ERROR_INVALID_DATA, pak_last_error());
  EXPECT_EQ("fine", read_entry(u"good.txt"));
  // The file layer's loaders see the failure instead of undefined bytes.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(read_data_file(u"bad.txt"));
  ::testing::internal::GetCapturedStderr();
  std::size_t size = 0;
  const loaded_block good = read_data_file(u"good.txt", &size);
  ASSERT_TRUE(good);
  EXPECT_EQ(4u, size);
}

TEST(Archives, BuiltDemoArchivesMount)
{
  // Needs GAME_TOOLS_DIR in the environment; the archives are looked for in the folder above it.
  const fs::path built = fs::path(std::getenv("GAME_TOOLS_DIR")).parent_path();
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(mount_archives(wide(built / "*.pak")));
  wait_for_mounts();
  EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
  EXPECT_GT(pak_file_count(), 0u);
}

TEST(Archives, OldFormatNamesComeFromTheAnsiCodePage)
{
  temp_folder tmp;
  // Byte 0xE9 followed by a dot is not valid UTF-8, so the name can turn into U+00E9 only through
  // a single-byte code page such as Windows-1252.
  const std::vector<std::uint8_t> bytes = archive_of(index_of({{"caf\xE9.txt", false, 0}}), 1, 0);
  std::ofstream(tmp.path() / "old.pak", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(pak_mount(wide(tmp.path() / "old.pak"), nullptr));
  pak_search_t search;
  ASSERT_TRUE(pak_find(search, u"Caf\u00e9.TXT"));
  EXPECT_EQ(u"CAF\u00c9.TXT", search.data.name);
}

TEST(Archives, FoldersNestedTooDeepAreRefusedWithTheirArchive)
{
  temp_folder tmp;
  // A chain of folders, each holding the next; the last one is empty.
  const auto chain = [](std::size_t folders) {
    // A folder's size is the number of its children: three folders give the sizes 1, 1 and 0, each
    // one nested in the one before.
    std::vector<pak_record_t> records(folders, {"d", true, 1});
    records.back().size = 0;
    return archive_of(index_of(records), 1);
  };
  const struct {
    std::size_t folders;
    bool mounts;
  } cases[] = {{pak_max_folder_depth, true}, {pak_max_folder_depth + 1, false}};
  // The limit itself must still mount and one more must not, which pins the comparison to the
  // exact depth.
  for (const auto& c : cases) {
    const fs::path file = tmp.path() / (std::to_string(c.folders) + ".pak");
    const std::vector<std::uint8_t> bytes = chain(c.folders);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(c.mounts, pak_mount(wide(file), nullptr) != 0) << c.folders;
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(c.mounts ? "" : "pak_mount:folders nested too deep: error. 11\n + \"" + file.string() + "\"\n", log);
  }
}

TEST(Archives, EntrySizesBeyondWhatCouldBePackedAreRefused)
{
  temp_folder tmp;
  const std::vector<std::uint8_t> bytes =
      archive_of(index_of({{"huge.txt", false, std::uint64_t{1} << 63}, {"wide.txt", false, 0xFFFFFFFF}}), 2);
  std::ofstream(tmp.path() / "sizes.pak", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The archive mounts in spite of its two impossible sizes; the refusal comes at the read, and
  // already at the size query, hence "<missing>".
  ASSERT_TRUE(pak_mount(wide(tmp.path() / "sizes.pak"), nullptr));
  for (const char16_t* name : {u"huge.txt", u"wide.txt"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ("<missing>", read_entry(name));
    EXPECT_FALSE(read_data_file(name));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("pak_read_entry:size: error.")) << log;
    EXPECT_EQ(ERROR_BAD_FORMAT, pak_last_error());
  }
}

TEST(Archives, OnlyRegularFilesMount)
{
  temp_folder tmp;
  const fs::path fifo = tmp.path() / "fifo.pak";
  // Opening a FIFO for reading normally blocks until a writer appears, so a mount that opened it
  // that way would hang the test.
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  fs::create_directory(tmp.path() / "folder.pak");
  for (const fs::path& file : {fifo, tmp.path() / "folder.pak"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(pak_mount(wide(file), nullptr)) << file;
    // Error 5 is ERROR_ACCESS_DENIED, and the folder gets the same answer as the FIFO.
    EXPECT_NE(std::string::npos, ::testing::internal::GetCapturedStderr().find("pak_mount:CreateFile: error. 5"));
    EXPECT_EQ(ERROR_ACCESS_DENIED, pak_last_error());
  }
}
