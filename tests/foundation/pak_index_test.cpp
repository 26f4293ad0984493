/*
 * Feeds hand-made indexes to the soundness check and the loader, then merges a sound one into a
 * folder map. Each damaged index is tested twice, once raw through pak_index_is_sound and once
 * inside a whole archive through load, and both must reach the same verdict. The archives live in
 * memory, with a lambda standing in for file reads.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/pak_index.h"
#include "foundation/zip_block.h"
#include "pak_fixture.h"

namespace {

DWORD load(const std::vector<std::uint8_t>& file, pak_index_t& index)
{
  const auto read_at = [&file](std::uint64_t offset, void* buffer, std::size_t n) {
    // Subtracting after the first test avoids offset + n, which could wrap around and let a huge
    // offset pass.
    if (offset > file.size() || n > file.size() - offset) return false;
    // An empty vector may have a null data pointer, which memcpy must not get even for zero bytes.
    if (n) std::memcpy(buffer, file.data() + offset, n);
    return true;
  };
  const char* step = "";
  return pak_load_index(read_at, file.size(), index, &step);
}

}  // namespace

TEST(PakIndex, CountsAreNeverTrustedPastTheIndex)
{
  const std::vector<std::uint8_t> folder_and_file = index_of({{"d", true, 1}, {"f", false, 3}});
  std::vector<std::uint8_t> unterminated = index_of({{"name", false, 1}});
  // Drops the final zero, so a search for the end of the name would run off the index.
  unterminated.pop_back();
  std::vector<std::uint8_t> short_record = index_of({{"x", false, 1}});
  short_record.resize(30);
  const struct {
    const char* what;
    std::vector<std::uint8_t> index;
    std::uint32_t root_count;
    bool sound;
  } cases[] = {
      {"folder with its file", folder_and_file, 1, true},
      {"empty", {}, 0, true},
      {"more root entries than records", folder_and_file, 2, false},
      {"a folder counting more children than there are", index_of({{"d", true, 0xFFFFFFFF}, {"f", false, 1}}), 1,
       false},
      {"a name without its terminator", unterminated, 1, false},
      {"a record cut short", short_record, 1, false},
      {"huge root count", folder_and_file, 0xFFFFFFFF, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.sound, pak_index_is_sound(c.index.data(), c.index.size(), c.root_count)) << c.what;
    pak_index_t index;
    EXPECT_EQ(c.sound ? ERROR_SUCCESS : ERROR_BAD_FORMAT, load(archive_of(c.index, c.root_count), index)) << c.what;
  }
}

TEST(PakIndex, MergeKeepsFoldersAndCountsFiles)
{
  pak_index_t index;
  // Data owns a.txt and Sub, Sub owns b, and top is the second root entry.
  ASSERT_EQ(
      ERROR_SUCCESS,
      load(archive_of(
               index_of({{"Data", true, 2}, {"a.txt", false, 3}, {"Sub", true, 1}, {"b", false, 4}, {"top", false, 5}}),
               2),
           index));
  pak_dir_map root;
  std::uint32_t files = 0;
  std::uint64_t total = 0;
  pak_merge_t merge;
  merge.root = &root;
  merge.file_count = &files;
  merge.total_size = &total;
  merge.current_folder = u"LANG_EN-US";
  pak_merge_index(index, 0, merge);
  EXPECT_EQ(3u, files);
  // 3 + 4 + 5: the child counts kept in the folders' size fields are not added.
  EXPECT_EQ(12u, total);
  // Map keys are upper case, which makes lookups independent of the case used in the archive.
  ASSERT_TRUE(root.count(u"DATA"));
  const pak_dir_map& data = *root.at(u"DATA").children;
  EXPECT_EQ(3u, data.at(u"A.TXT").entry.size);
  EXPECT_EQ(4u, data.at(u"SUB").children->at(u"B").entry.size);
  EXPECT_EQ(5u, root.at(u"TOP").entry.size);
}
