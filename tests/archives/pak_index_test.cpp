/*
 * Builds archive indexes by hand, both well formed and damaged, and checks how they are judged,
 * loaded and merged. Records are encoded into a flat index, which is packed behind two headers and
 * read back from memory through a callback. No file is touched, so a test can state any count or
 * cut an index at any byte.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/pak_index.h"
#include "foundation/zip_block.h"

namespace {

// One index entry; a folder's children follow it directly, depth first, so the order of the
// records carries the tree.
struct record_t {
  const char* name;
  bool folder;
  std::uint64_t size;  // a folder's child count
};

std::vector<std::uint8_t> index_of(const std::vector<record_t>& records)
{
  std::vector<std::uint8_t> index;
  for (const record_t& r : records) {
    pak_entry_t e;
    e.attributes = r.folder ? pak_attribute_directory : 0;
    e.size = r.size;
    // The offset is kept instead of a pointer, because resize may move the buffer.
    const std::size_t at = index.size();
    index.resize(at + pak_record_size);
    encode_entry(e, index.data() + at);
    // The extra byte copies the terminator, so "top" takes four bytes after its record.
    index.insert(index.end(), r.name, r.name + std::strlen(r.name) + 1);
  }
  return index;
}

// A whole archive around an index, with sound headers.
std::vector<std::uint8_t> archive_of(const std::vector<std::uint8_t>& index, std::uint32_t root_count)
{
  // Room for the worst case and a little more, so that a single finishing step can pack
  // everything; the buffer is then cut to what was produced.
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(index.size())) + 16);
  _CZip zip(0);
  zip.begin_deflate(-1);
  zip.feed(index.data(), index.size());
  zip.set_output(packed.data(), packed.size());
  EXPECT_EQ(Z_STREAM_END, zip.step(Z_FINISH));
  packed.resize(static_cast<std::size_t>(zip.produced()));
  pak_main_header_t main;
  main.version_minor = 1;
  pak_index_header_t header;
  header.root_count = root_count;
  header.index_size = static_cast<std::uint32_t>(index.size());
  header.packed_index_size = static_cast<std::uint32_t>(packed.size());
  // The two headers lie back to back, with the packed index straight after them.
  std::vector<std::uint8_t> file(pak_main_header_size + pak_index_header_size);
  encode_main_header(main, file.data());
  encode_index_header(header, file.data() + pak_main_header_size);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

DWORD load(const std::vector<std::uint8_t>& file, pak_index_t& index)
{
  const auto read_at = [&file](std::uint64_t offset, void* buffer, std::size_t n) {
    // Testing the offset first keeps the subtraction from wrapping, and nothing is added that
    // could overflow: in a file of 100 bytes, offset 90 with n = 20 fails because 20 > 10.
    if (offset > file.size() || n > file.size() - offset) return false;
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
  // Drops the zero after the only name, so the index ends inside that name.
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
      {"a folder counting more children than there are", index_of({{"d", true, 0xFFFFFFFF}, {"f", false, 1}}), 1, false},
      {"a name without its terminator", unterminated, 1, false},
      {"a record cut short", short_record, 1, false},
      {"huge root count", folder_and_file, 0xFFFFFFFF, false},
  };
  // Each index is judged twice, directly and inside a whole archive whose headers and packing are
  // correct, so the loader's refusal comes from the index alone. With a root count of 2, "d" takes
  // "f" as its child and no second root entry is left.
  for (const auto& c : cases) {
    EXPECT_EQ(c.sound, pak_index_is_sound(c.index.data(), c.index.size(), c.root_count)) << c.what;
    pak_index_t index;
    EXPECT_EQ(c.sound ? ERROR_SUCCESS : ERROR_BAD_FORMAT, load(archive_of(c.index, c.root_count), index)) << c.what;
  }
}

TEST(PakIndex, MergeKeepsFoldersAndCountsFiles)
{
  pak_index_t index;
  // The two root entries are Data and top: Data holds a.txt and Sub, and Sub holds b. Folders add
  // neither to the file count nor to the size, which is 3 + 4 + 5 = 12.
  ASSERT_EQ(ERROR_SUCCESS,
            load(archive_of(index_of({{"Data", true, 2}, {"a.txt", false, 3}, {"Sub", true, 1}, {"b", false, 4},
                                      {"top", false, 5}}),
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
  EXPECT_EQ(12u, total);
  // The merged maps are keyed by upper-case names, whatever case the archive used. The check is
  // fatal because the folder is read next.
  ASSERT_TRUE(root.count(u"DATA"));
  const pak_dir_map& data = *root.at(u"DATA").children;
  EXPECT_EQ(3u, data.at(u"A.TXT").entry.size);
  EXPECT_EQ(4u, data.at(u"SUB").children->at(u"B").entry.size);
  EXPECT_EQ(5u, root.at(u"TOP").entry.size);
}
