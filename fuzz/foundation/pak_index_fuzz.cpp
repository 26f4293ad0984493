// Archive headers and indexes of any shape. The first byte picks the form:
// even, the input is a whole archive file; odd, the rest is an unpacked
// index that is deflated here and framed by sound headers, so that the
// walker and the merge see every index shape, not only those whose deflate
// stream happens to be valid.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/log.h"
#include "foundation/pak_index.h"
#include "foundation/zip_block.h"

namespace {

std::vector<std::uint8_t> framed_archive(const std::uint8_t* index, std::size_t size, std::uint32_t root_count)
{
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(size)) + 16);
  _CZip zip(0);
  zip.begin_deflate(1);
  zip.feed(index, size);
  zip.set_output(packed.data(), packed.size());
  zip.step(Z_FINISH);
  packed.resize(static_cast<std::size_t>(zip.produced()));

  pak_main_header_t main;
  main.version_minor = 1;
  pak_index_header_t header;
  header.root_count = root_count;
  header.index_size = static_cast<std::uint32_t>(size);
  header.packed_index_size = static_cast<std::uint32_t>(packed.size());
  std::vector<std::uint8_t> file(pak_main_header_size + pak_index_header_size);
  encode_main_header(main, file.data());
  encode_index_header(header, file.data() + pak_main_header_size);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  logging_enabled = 0;
  if (size < 2) return 0;
  std::vector<std::uint8_t> file;
  if (data[0] & 1)
    file = framed_archive(data + 2, size - 2, data[1] % 8);
  else
    file.assign(data + 1, data + size);

  const auto read_at = [&file](std::uint64_t offset, void* buffer, std::size_t n) {
    if (offset > file.size() || n > file.size() - offset) return false;
    if (n) std::memcpy(buffer, file.data() + offset, n);
    return true;
  };
  pak_index_t index;
  const char* step = "";
  if (pak_load_index(read_at, file.size(), index, &step) != ERROR_SUCCESS) return 0;

  pak_dir_map root;
  std::uint32_t files = 0;
  std::uint64_t total = 0;
  pak_merge_t merge;
  merge.root = &root;
  merge.file_count = &files;
  merge.total_size = &total;
  merge.current_folder = u"LANG_JA-JP";
  merge.fallback_folder = u"LANG_EN-US";
  merge.code_page = 932;
  pak_merge_index(index, 0, merge);
  pak_merge_index(index, 1, merge);
  return 0;
}
