/*
 * Builds GL programs through a store that keeps linked binaries as files, then inspects and
 * damages those files to see when an entry is reused and when it is replaced. The fixture makes
 * the GL context current and points the store at a fresh folder, so the entries found there come
 * from the running test. Each build goes through gl_build_program, and the tests look at the
 * folder between builds. The last test needs neither GL nor the folder: it runs the entry encoder
 * and decoder on bytes in memory.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/d3d9_ffp.h"
#include "platform/d3d_test_device.h"
#include "platform/gl_program_store.h"

namespace fs = std::filesystem;

namespace {

const std::string kVertex = "#version 330 core\nin vec4 a_position;\nvoid main() { gl_Position = a_position; }\n";
const std::string kFragment = "#version 330 core\nout vec4 o_color;\nvoid main() { o_color = vec4(1.0); }\n";

// Program 0 means that nothing was built, so it counts as not linked without asking GL.
bool linked(GLuint program)
{
  GLint ok = 0;
  if (program) glGetProgramiv(program, GL_LINK_STATUS, &ok);
  return ok != 0;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> bytes_of(const fs::path& p)
{
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on file before the
// next build looks for them.
void write(const fs::path& p, const std::vector<std::uint8_t>& bytes)
{
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class ProgramStore : public ::testing::Test {
 protected:
  void SetUp() override
  {
    TestDevice::get().window()->MakeCurrent();
    // The process id keeps test processes running at the same time out of each other's folders.
    // Anything left under that name by an earlier run is removed before the store is pointed
    // there.
    folder_ = fs::temp_directory_path() / ("program-store-test-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    set_gl_program_store_folder(folder_);
  }
  void TearDown() override
  {
    // The store is turned away from the folder before the folder is deleted.
    set_gl_program_store_folder({});
    fs::remove_all(folder_);
  }
  // Directory order is unspecified, so entries()[0] is meaningful only while there is a single
  // entry. The iterator throws if the folder does not exist, so call this after a build has
  // created it.
  std::vector<fs::path> entries() const
  {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path());
    return out;
  }
  fs::path folder_;
};

}  // namespace

TEST_F(ProgramStore, ABuiltProgramIsKeptAndComesBackLinked)
{
  std::string log;
  const GLuint first = gl_build_program(kVertex, kFragment, &log);
  ASSERT_TRUE(linked(first)) << log;
  ASSERT_EQ(entries().size(), 1u);
  const std::vector<std::uint8_t> entry = bytes_of(entries()[0]);

  const GLuint again = gl_build_program(kVertex, kFragment, &log);
  EXPECT_TRUE(linked(again));
  EXPECT_EQ(entries().size(), 1u);
  EXPECT_EQ(bytes_of(entries()[0]), entry) << "a good entry is used, not written again";

  // Only the colour constant differs from kFragment, which must be enough to make a separate
  // entry.
  const GLuint other =
      gl_build_program(kVertex, "#version 330 core\nout vec4 o_color;\nvoid main() { o_color = vec4(0.5); }\n", &log);
  EXPECT_TRUE(linked(other));
  EXPECT_EQ(entries().size(), 2u) << "other sources, another entry";
  for (GLuint p : {first, again, other}) glDeleteProgram(p);
}

TEST_F(ProgramStore, ADamagedStaleOrRefusedEntryIsBuiltAgainAndWrittenOver)
{
  std::string log;
  // The program itself is not needed; this build is there to leave an entry file behind.
  glDeleteProgram(gl_build_program(kVertex, kFragment, &log));
  ASSERT_EQ(entries().size(), 1u);
  const fs::path path = entries()[0];
  const std::vector<std::uint8_t> good = bytes_of(path);
  // The code below reads the key length from header bytes 12 to 15, lowest byte first, and the key
  // from byte 24. Length bytes 10 01 00 00 in hex would mean 272. Without this check a short file
  // would be read past its end.
  ASSERT_GT(good.size(), 24u);
  // The entry holds its own key after the 24-byte header.
  const std::size_t key_size = good[12] | good[13] << 8 | good[14] << 16 | std::size_t(good[15]) << 24;
  const std::string key(good.begin() + 24, good.begin() + 24 + std::ptrdiff_t(key_size));

  std::vector<std::uint8_t> flipped = good;
  // Changing one bit of the last byte leaves the file size and header as they were, so only a
  // check of the content can notice it.
  flipped.back() ^= 0x40;
  const std::vector<std::uint8_t> garbage(64, 0xA5);
  // The first three damages break the entry itself. The fourth is well formed but carries another
  // key, and the fifth has the right key around 64 bytes that are no program, so it gets past
  // decoding and has to be turned down by GL.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } damages[] = {
      {"empty", {}},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2))},
      {"a flipped bit", flipped},
      {"made for other sources", encode_gl_program_entry(key + "x", 1, good.data(), good.size())},
      {"a binary GL refuses", encode_gl_program_entry(key, 1, garbage.data(), garbage.size())},
  };
  for (const auto& d : damages) {
    write(path, d.bytes);
    const GLuint rebuilt = gl_build_program(kVertex, kFragment, &log);
    EXPECT_TRUE(linked(rebuilt)) << d.what;
    glDeleteProgram(rebuilt);
    const std::vector<std::uint8_t> now = bytes_of(path);
    std::uint32_t format = 0;
    std::vector<std::uint8_t> binary;
    EXPECT_TRUE(decode_gl_program_entry(now.data(), now.size(), key, format, binary)) << d.what << " is written over";
  }
}

TEST(ProgramStoreEntry, OnlyAWholeEntryForTheSameKeyDecodes)
{
  const std::vector<std::uint8_t> binary = {1, 2, 3, 4, 5};
  const std::vector<std::uint8_t> entry = encode_gl_program_entry("key", 7, binary.data(), binary.size());
  std::uint32_t format = 0;
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(decode_gl_program_entry(entry.data(), entry.size(), "key", format, out));
  EXPECT_EQ(format, 7u);
  EXPECT_EQ(out, binary);
  // The wrong key has the same length as the right one, so comparing lengths alone would not tell
  // them apart.
  EXPECT_FALSE(decode_gl_program_entry(entry.data(), entry.size(), "kez", format, out));
  // Every shorter length is tried, from 0 bytes to one less than the whole. Together with the
  // added byte below, this requires the size to match exactly.
  for (std::size_t n = 0; n < entry.size(); ++n)
    EXPECT_FALSE(decode_gl_program_entry(entry.data(), n, "key", format, out)) << n << " bytes";
  std::vector<std::uint8_t> longer = entry;
  longer.push_back(0);
  EXPECT_FALSE(decode_gl_program_entry(longer.data(), longer.size(), "key", format, out));
}
