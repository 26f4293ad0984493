// The floor command prints what the floor object dumps for the same record
// and seed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dungeon/stratum.h"
#include "support/temp_folder.h"

namespace tobiro::stratum {
namespace {

// Runs the tool after the shell prefix (a folder change, a time limit); its
// standard error goes to `errors`.
std::string run_in(const std::string& prefix, const std::string& arguments, int& status,
                   const std::string& errors = "/dev/null")
{
  // If the pipe cannot be opened, status keeps the caller's value, which is why callers start it
  // at -1. Otherwise it holds the raw wait status: 0 is a normal exit with code 0, and other exit
  // codes have to be taken out with WEXITSTATUS.
  std::string out;
  FILE* pipe = ::popen((prefix + std::string(GAME_FLOOR_TOOL) + " " + arguments + " 2>" + errors).c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  // Reads to the end before closing, so the tool cannot stall on a full pipe. Appending by length
  // keeps zero bytes.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  status = ::pclose(pipe);
  return out;
}

std::string run(const std::string& arguments, int& status) { return run_in("", arguments, status); }

TEST(FloorToolTest, PrintsTheDumpOfTheDefaultRecord)
{
  // The same words are passed to the tool partly in hexadecimal and partly in decimal: 4294967295
  // is 0xFFFFFFFF.
  const std::uint32_t seed[4] = {0x12345678u, 2, 3, 0xFFFFFFFFu};
  stratum_holder holder;
  ASSERT_TRUE(build_with(holder, {}, [&](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }));
  std::string expected;
  for (const std::string& line : holder.floor->dump_lines()) expected += line + "\n";

  int status = -1;
  EXPECT_EQ(run("7 0x12345678 2 3 4294967295", status), expected);
  EXPECT_EQ(status, 0);
  // Four zero words are refused as a seed, and so are three words instead of four.
  run("7 0 0 0 0", status);
  EXPECT_NE(status, 0);
  run("7 1 2 3", status);
  EXPECT_NE(status, 0);
}

TEST(FloorToolTest, RoomFilesAreFoundFromTheCurrentFolderAndMustBeRegular)
{
  const std::uint32_t seed[4] = {1, 2, 3, 4};
  stratum_holder holder;
  ASSERT_TRUE(build_with(holder, {}, [&](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }));
  std::string expected;
  for (const std::string& line : holder.floor->dump_lines()) expected += line + "\n";

  temp_folder dir;
  // A regular file without any records must give the same floor as no room file at all, which is
  // what the expected dump was built from.
  temp_folder::write(dir.path() / "rooms.dat", "no records here");
  // Opening a FIFO that has no writer blocks. The time limit turns such a hang into exit code 124,
  // so the 1 expected below shows that the tool refused the file by itself.
  ASSERT_EQ(::mkfifo((dir.path() / "fifo.dat").c_str(), 0600), 0);
  const std::string in_dir = "cd " + dir.path().string() + " && timeout 20 ";
  int status = -1;
  const std::string out = run_in(in_dir, "7 1 2 3 4 rooms.dat", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, expected);
  run_in(in_dir, "7 1 2 3 4 fifo.dat", status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(FloorToolTest, ChunkOptionWritesTheFloorsMapChunk)
{
  const std::uint32_t seed[4] = {9, 8, 7, 6};
  stratum_holder holder;
  ASSERT_TRUE(build_with(holder, {}, [&](ROGUE::CRogueMap& m) { ROGUE::CreateRogueMap(m, nullptr, seed); }));
  const std::vector<std::uint8_t>& expected = holder.floor->backup_chunk();

  temp_folder dir;
  const std::string path = (dir.path() / "floor.chunk").string();
  int status = -1;
  // With this option the result goes to the file alone, so standard output stays empty.
  EXPECT_EQ(run("--chunk " + path + " 7 9 8 7 6", status), "");
  EXPECT_EQ(status, 0);
  const std::string written = temp_folder::read(dir.path() / "floor.chunk");
  EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), expected);
  // The parent folder does not exist, and the tool reports that instead of creating it.
  run("--chunk " + (dir.path() / "missing" / "floor.chunk").string() + " 7 9 8 7 6", status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST(FloorToolTest, PiecesOptionListsTheStageOfTheDemoModelSet)
{
  const std::string set = std::string(GAME_DATA_SOURCES) + "/../mesh/map/field";
  int status = -1;
  temp_folder logs;
  const std::string log = (logs.path() / "errors.txt").string();
  // The backslash is escaped twice, once for C++ and once for the shell: the tool receives
  // field\test.
  const std::string out = run_in("", "--pieces " + set + " field\\\\test 7 1 2 3 4", status, log);
  EXPECT_EQ(status, 0) << "every piece of the set is there";
  // The tool reads no game table, so it looks for none.
  EXPECT_EQ(temp_folder::read(log).find("not found"), std::string::npos) << temp_folder::read(log);
  EXPECT_EQ(run("--pieces " + set + " field\\\\test 7 1 2 3 4", status), out);
  std::size_t lines = 0, water = 0;
  // Steps from one line break to the next, so only lines that end in a break are counted.
  for (std::size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1, ++lines) {
    const std::string line = out.substr(at, end - at);
    EXPECT_TRUE(line.starts_with("mesh\\map\\field\\test_")) << line;
    if (line.find("_water01a.x ") != std::string::npos) ++water;
  }
  EXPECT_GT(lines, 100u);
  EXPECT_GT(water, 0u);

  temp_folder empty;
  // A folder without the set prints nothing at all, not even a partial list.
  EXPECT_EQ(run("--pieces " + empty.path().string() + " test 7 1 2 3 4", status), "");
  EXPECT_EQ(WEXITSTATUS(status), 1) << "no environment text";
}

}  // namespace
}  // namespace tobiro::stratum
