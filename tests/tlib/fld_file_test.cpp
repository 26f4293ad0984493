/*
 * Builds table files in memory with the fld tool, changes single header words, and checks the
 * record range the reader returns and the exact text it logs. The header cases hand their bytes
 * straight to fld_read_bytes, while the folder case goes through a file on disk and read_fld_file.
 * The last test covers when fld_unload releases a table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <string>

#include "fld_json.h"
#include "log_capture.h"
#include "data_folder.h"
#include "tlib/fld_file.h"

namespace {

loaded_block block_of(const std::string& bytes)
{
  loaded_block b = loaded_block::allocate(bytes.size());
  std::memcpy(b.data(), bytes.data(), bytes.size());
  return b;
}

// An FLD file of n records of `size` bytes written by the fld tool, with
// header words patched afterwards where a case needs a bad header.
std::string fld_file(const char* magic, int records, int size)
{
  std::string json = "[";
  // Ids start at 1, and a comma precedes every record but the first: 2 records give
  // [{"id":1},{"id":2}], 0 give [].
  for (int i = 0; i < records; ++i) json += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i + 1) + "}";
  json += "]";
  const std::string layout = std::string("{\"magic\":\"") + magic + "\",\"size\":" + std::to_string(size) +
                             ",\"fields\":[{\"name\":\"id\",\"type\":\"i32\"}]}";
  const fld_json_result_t r = fld_from_json(json, layout);
  // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
  // returns a value.
  EXPECT_TRUE(r.ok) << r.error;
  return std::string(r.bytes.begin(), r.bytes.end());
}

// Takes the file by value, so one good file can serve many cases unchanged. The four bytes at
// offset must lie inside it.
std::string patched(std::string bytes, std::size_t offset, std::uint32_t value)
{
  std::memcpy(bytes.data() + offset, &value, 4);
  return bytes;
}

// A count of 0 in records means that both range pointers must be null, and log is compared whole,
// so an empty string demands silence.
struct fld_case {
  const char* name;
  std::string bytes;
  bool has_header;
  std::uint32_t element_size;
  int records;
  std::string log;
};

TEST(FldFile, HeaderChecks)
{
  const std::string good = fld_file("FLD1", 3, 76);
  // The good file is 16 header bytes plus 3 * 76, so 244. Its words at 4, 8 and 12 hold file size,
  // element size and count. An FLD0 header takes 8 bytes: 8 + 2 * 12 = 32, and "xyz" makes 35.
  // Without a header, 100 / 12 gives 8 records and the remainder is dropped. When the counts
  // differ, the smaller wins: 5 recorded gives 3, 2 recorded gives 2.
  const fld_case cases[] = {
      {"headerless", std::string(100, '\1'), false, 12, 8, ""},
      {"FLD1", good, true, 76, 3, ""},
      {"FLD0 size field short of the file", fld_file("FLD0", 2, 12) + "xyz", true, 12, 0,
       "tlib\\tdxFLD(134): error: file size. read size:35 wrote size:32 t\r\n"},
      {"FLD0 with a remainder", patched(fld_file("FLD0", 2, 12) + "xyz", 4, 35), true, 12, 2, ""},
      {"count field above", patched(good, 12, 5), true, 76, 3,
       "tlib\\tdxFLD(167): warning: element count. read count:3 recorded count:5 t\r\n"},
      {"count field below", patched(good, 12, 2), true, 76, 2,
       "tlib\\tdxFLD(167): warning: element count. read count:3 recorded count:2 t\r\n"},
      {"count field negative", patched(good, 12, 0xFFFFFFFFu), true, 76, 0,
       "tlib\\tdxFLD(167): warning: element count. read count:3 recorded count:4294967295 t\r\n"},
      {"element size differs", patched(good, 8, 72), true, 76, 0,
       "tlib\\tdxFLD(162): error: element size. request size:76 recorded size:72 t\r\n"},
      {"element size and count differ", patched(patched(good, 8, 72), 12, 4), true, 76, 0,
       "tlib\\tdxFLD(162): error: element size. request size:76 recorded size:72 t\r\n"
       "tlib\\tdxFLD(167): warning: element count. read count:3 recorded count:4 t\r\n"},
      {"header only", fld_file("FLD1", 0, 76), true, 76, 0, ""},
      {"header only, other element size", patched(fld_file("FLD1", 0, 76), 8, 4), true, 76, 0, ""},
      {"size field one less", patched(good, 4, static_cast<std::uint32_t>(good.size() - 1)), true, 76, 0,
       "tlib\\tdxFLD(134): error: file size. read size:244 wrote size:243 t\r\n"},
      {"six bytes", "FLD1\6\0", true, 76, 0, "tlib\\tdxFLD(129): error: unknown file format. t\r\n"},
      {"other magic", patched(good, 0, 0x32444C46), true, 76, 0,
       "tlib\\tdxFLD(175): error: unknown file version. t\r\n"},
      {"short FLD1", patched(std::string("FLD1") + std::string(8, '\0'), 4, 12), true, 76, 0,
       "tlib\\tdxFLD(154): error: header size. read size:12 header size:16 t\r\n"},
      {"zero element size", good, true, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, since gtest allows one stderr capture at a time and take() ends it.
    log_capture log;
    const fld_read_result_t r = fld_read_bytes(block_of(c.bytes), u"t", c.has_header, c.element_size);
    EXPECT_EQ(log.take(), c.log);
    if (c.records == 0) {
      EXPECT_EQ(r.begin, nullptr);
      EXPECT_EQ(r.end, nullptr);
    } else {
      ASSERT_NE(r.begin, nullptr);
      EXPECT_EQ(r.end - r.begin, static_cast<std::ptrdiff_t>(c.records * c.element_size));
      // The range points into the bytes the result itself holds, not into a separate copy.
      EXPECT_GE(r.begin, r.bytes.data());
      EXPECT_LE(r.end, r.bytes.data() + r.bytes.size());
    }
  }
}

TEST(FldFile, ReadsTheDataFolder)
{
  fld_read_result_t r;
  {
    // The inner scope deletes the file before the checks, so r has to stand on its own memory.
    const data_file table("fldFileTest", fld_file("FLD1", 4, 8));
    r = read_fld_file(table.name(), true, 8);
  }
  ASSERT_NE(r.begin, nullptr);
  ASSERT_EQ(r.end - r.begin, 32);
  std::int32_t last;
  // Record 4 starts at 3 * 8 = 24 and holds id 4.
  std::memcpy(&last, r.begin + 24, 4);
  EXPECT_EQ(last, 4);

  log_capture log;
  const fld_read_result_t missing = read_fld_file(u"noSuchTable", true, 8);
  EXPECT_EQ(missing.begin, nullptr);
  EXPECT_FALSE(missing.bytes);
  // Other layers may log the missing file; only the table reader has to stay quiet.
  EXPECT_EQ(log.take().find("tdxFLD"), std::string::npos);
}

TEST(FldFile, UnloadReleasesOnlyLoadedTables)
{
  // Has just the members fld_unload touches, and counts the releases.
  struct table {
    std::recursive_mutex mutex;
    std::uint8_t needs_load = 1;
    int releases = 0;
    void release() { ++releases; }
  } t;
  fld_unload(t);
  EXPECT_EQ(t.releases, 0);
  // Zero marks a loaded table; unloading sets it back to 1, so the next use loads again.
  t.needs_load = 0;
  fld_unload(t);
  EXPECT_EQ(t.releases, 1);
  EXPECT_EQ(t.needs_load, 1);
}

}  // namespace
