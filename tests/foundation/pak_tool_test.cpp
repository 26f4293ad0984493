/*
 * Runs the built pak program through a shell and checks its exit status, its printed text and the
 * files it leaves. One test makes a round trip from folder to archive and back, another reads a
 * name in the older encoding, and the others hand it damaged or hostile input. Archives that the
 * writer would not make come from archive_of and are written out byte for byte. Each test works in
 * its own temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/pak_index.h"
#include "pak_fixture.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct run_t {
  // The raw wait status from pclose, not the exit code: exit code 2 appears as 2 << 8, or 512.
  int status;
  std::string output;
};

// Runs the built tool with arguments that are plain test paths.
run_t pak(const std::string& arguments)
{
  // GAME_TOOLS_DIR must be set before the tests run. Standard error joins standard output, so
  // error messages land in the same string as listings.
  const std::string command = std::string(std::getenv("GAME_TOOLS_DIR")) + "/pak " + arguments + " 2>&1";
  run_t r{0, {}};
  FILE* p = ::popen(command.c_str(), "r");
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, p)) r.output += buffer;
  // Must follow the read loop: pclose waits for the program to end, and a program blocked on a
  // full pipe would not end.
  r.status = ::pclose(p);
  return r;
}

}  // namespace

TEST(PakTool, CreateListExtractRoundTrip)
{
  temp_folder tmp;
  const fs::path src = tmp.path() / "src";
  temp_folder::write(src / "data" / "items.dat", "items");
  temp_folder::write(src / "lang_ja-JP" / "data" / "items.dat", "aitemu");
  // An empty file has no data to unpack, yet extraction still has to create it.
  temp_folder::write(src / "readme", "");
  const std::string archive = (tmp.path() / "out.pak").string();
  ASSERT_EQ(0, pak("create " + archive + " " + src.string()).status);

  const run_t list = pak("list " + archive);
  ASSERT_EQ(0, list.status);
  // The two spaces before a file name anchor its start. Without them data\items.dat would also
  // match the end of lang_ja-JP\data\items.dat, and a missing entry could go unnoticed.
  for (const char* line :
       {"data\\\n", "  data\\items.dat\n", "lang_ja-JP\\\n", "  lang_ja-JP\\data\\items.dat\n", "  readme\n"})
    EXPECT_NE(std::string::npos, list.output.find(line)) << line << list.output;

  ASSERT_EQ(0, pak("extract " + archive + " " + (tmp.path() / "out").string()).status);
  EXPECT_EQ("items", temp_folder::read(tmp.path() / "out" / "data" / "items.dat"));
  EXPECT_EQ("aitemu", temp_folder::read(tmp.path() / "out" / "lang_ja-JP" / "data" / "items.dat"));
  EXPECT_TRUE(fs::is_regular_file(tmp.path() / "out" / "readme"));
}

TEST(PakTool, ListsNamesOfTheOldFormatFromTheAnsiCodePage)
{
  temp_folder tmp;
  // Minor version 0 selects the older name encoding. The entry is a folder without children, so
  // the archive needs no file data. Byte E9 must come out as C3 A9, its UTF-8 form.
  const std::vector<std::uint8_t> bytes = archive_of(index_of({{"caf\xE9", true, 0}}), 1, 0);
  std::ofstream(tmp.path() / "old.pak", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const run_t r = pak("list " + (tmp.path() / "old.pak").string());
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.output.find("  caf\xC3\xA9\\\n")) << r.output;
}

TEST(PakTool, RefusesUnsafeNamesAndBadInput)
{
  temp_folder tmp;
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } archives[] = {
      {"climbing name", archive_of(index_of({{"..", true, 1}, {"escape", true, 0}}), 1)},
      {"name with a separator", archive_of(index_of({{"a/b", true, 0}}), 1)},
      {"not an archive", {'n', 'o', 'p', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"damaged index", archive_of(index_of({{"d", true, 9}}), 1)},
  };
  for (const auto& a : archives) {
    const fs::path file = tmp.path() / "bad.pak";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(a.bytes.data()), static_cast<std::streamsize>(a.bytes.size()));
    const run_t r = pak("extract " + file.string() + " " + (tmp.path() / "x" / "y").string());
    EXPECT_NE(0, r.status) << a.what;
    // Position 0 means the error is the first thing printed, with no partial output before it.
    EXPECT_EQ(0u, r.output.find("pak: ")) << a.what << r.output;
    EXPECT_FALSE(fs::exists(tmp.path() / "x" / "escape")) << a.what;
    EXPECT_FALSE(fs::exists(tmp.path() / "escape")) << a.what;
  }
  // An unknown command ends with exit code 2.
  EXPECT_EQ(2 << 8, pak("frobnicate").status);
  EXPECT_NE(0, pak("create " + (tmp.path() / "o.pak").string() + " " + (tmp.path() / "missing").string()).status);
}

TEST(PakTool, SizesAndFilesTheGameWouldRefuse)
{
  temp_folder tmp;
  const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(tmp.path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (tmp.path() / name).string();
  };
  // Each folder holds the next one and the last is empty, which makes the chain one level deeper
  // than allowed.
  std::vector<pak_record_t> chain(pak_max_folder_depth + 1, {"d", true, 1});
  chain.back().size = 0;
  const std::string huge_entry = write("huge.pak", archive_of(index_of({{"big", false, 0xFFFFFFFF}}), 1));
  const std::string huge_index = write("index.pak", [] {
    std::vector<std::uint8_t> b = archive_of(index_of({{"f", false, 0}}), 1);
    // Patched after encoding, since archive_of writes the true size. The index header starts at
    // byte 16 and this field 8 bytes into it.
    b[16 + 8] = b[16 + 9] = b[16 + 10] = b[16 + 11] = 0xFF;  // index size 4 GB
    return b;
  }());
  const std::string deep = write("deep.pak", archive_of(index_of(chain), 1));
  const fs::path fifo = tmp.path() / "fifo.pak";
  // Opening a FIFO to read normally waits for a writer. The tool has to refuse it, or this test
  // would hang.
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  const struct {
    std::string arguments;
    const char* error;
  } cases[] = {
      {"extract " + huge_entry + " " + (tmp.path() / "x").string(), "pak: damaged entry sizes: big\n"},
      {"list " + huge_index, "pak: not a sound archive (index)\n"},
      {"list " + deep, "pak: not a sound archive (folders nested too deep)\n"},
      {"list /dev/zero", "pak: cannot open /dev/zero (error 5)\n"},
      {"list " + fifo.string(), "pak: cannot open"},
      {"list " + tmp.path().string(), "pak: cannot open"},
  };
  for (const auto& c : cases) {
    const run_t r = pak(c.arguments);
    EXPECT_NE(0, r.status) << c.arguments;
    // Only the start is compared, so the shorter expected texts leave the rest of the message
    // open.
    EXPECT_EQ(0u, r.output.find(c.error)) << c.arguments << ": " << r.output;
  }
  // Listing reads no file data, so the entry size that stops extraction does no harm here.
  EXPECT_EQ(0, pak("list " + huge_entry).status);
}

TEST(PakTool, ListsTheDeepestAllowedFolders)
{
  temp_folder tmp;
  // Exactly at the limit, the counterpart of the chain that is one folder too long.
  std::vector<pak_record_t> chain(pak_max_folder_depth, {"d", true, 1});
  chain.back().size = 0;
  const std::vector<std::uint8_t> bytes = archive_of(index_of(chain), 1);
  std::ofstream(tmp.path() / "deep.pak", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const run_t r = pak("list " + (tmp.path() / "deep.pak").string());
  ASSERT_EQ(0, r.status);
  std::string deepest = "d";
  // Joins one d per level; three levels would read d\d\d.
  for (std::size_t i = 1; i < pak_max_folder_depth; ++i) deepest += "\\d";
  EXPECT_NE(std::string::npos, r.output.find("  " + deepest + "\\\n")) << r.output.substr(0, 200);
}
