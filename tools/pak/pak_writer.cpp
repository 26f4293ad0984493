/*
 * Packs a folder tree into one archive held in memory and puts it on disk. The tree is read whole
 * first; one depth-first pass then grows two buffers side by side, the index of entry records and
 * the run of deflated file contents. After the pass the index is deflated too, with the same
 * compressor, and the headers that state its sizes go in front. The finished bytes reach their
 * final name only through a rename.
 */
#include "pak_writer.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <stdexcept>

#include "foundation/pak_format.h"
#include "foundation/zip_block.h"

namespace fs = std::filesystem;

namespace {

// One raw deflate stream of `data`. `zip` is a compressor kept from one
// stream to the next: making one per entry costs more than packing a small
// file.
std::vector<std::uint8_t> deflate_raw(_CZip& zip, const std::vector<std::uint8_t>& data)
{
  // Nothing drains the buffer between steps, so it must hold the worst case for the single
  // Z_FINISH step to reach the end of the stream.
  std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(data.size())) + 16);
  int r = zip.mode() == _CZip::deflating ? zip.restart() : zip.begin_deflate(Z_DEFAULT_COMPRESSION);
  if (r == Z_OK) {
    zip.feed(data.data(), data.size());
    zip.set_output(out.data(), out.size());
    r = zip.step(Z_FINISH);
  }
  if (r != Z_STREAM_END) throw std::runtime_error(std::string("deflate failed: ") + _CZip::name_of(r));
  out.resize(static_cast<std::size_t>(zip.produced()));
  return out;
}

// The index ends each name with a zero byte and extraction rebuilds paths from single components,
// so a zero or a separator inside a name would read back as something else.
void check_name(const std::string& name)
{
  if (name.empty() || name == "." || name == ".." || name.find_first_of("\\/") != std::string::npos ||
      name.find('\0') != std::string::npos)
    throw std::runtime_error("not a single path component: \"" + name + "\"");
}

struct packer_t {
  std::vector<std::uint8_t> index;
  std::vector<std::uint8_t> data;
  _CZip zip{0};

  // A folder's size is its number of direct children, whose records follow its own at once. A
  // folder a holding b and c, then a file d, gives a (size 2), b, c, d; the count tells a reader
  // that d lies outside a.
  void add(const std::vector<pak_source_t>& level)
  {
    for (const pak_source_t& source : level) {
      check_name(source.name);
      pak_entry_t e;
      e.write_time = source.write_time;
      e.creation_time = source.write_time;
      e.access_time = source.write_time;
      if (source.folder) {
        e.attributes = pak_attribute_directory;
        e.size = source.children.size();
      } else {
        e.attributes = 0x20;  // FILE_ATTRIBUTE_ARCHIVE, as files copied in get it
        const std::vector<std::uint8_t> packed = deflate_raw(zip, source.data);
        // Taken before the append, so it counts from the start of the data part, not of the
        // archive.
        e.offset = data.size();
        e.size = source.data.size();
        e.packed_size = packed.size();
        data.insert(data.end(), packed.begin(), packed.end());
      }
      const std::size_t at = index.size();
      index.resize(at + pak_record_size);
      encode_entry(e, index.data() + at);
      index.insert(index.end(), source.name.begin(), source.name.end());
      index.push_back(0);
      if (source.folder) add(source.children);
    }
  }
};

}  // namespace

std::uint64_t filetime_from(fs::file_time_type t)
{
  using namespace std::chrono;
  const auto since_unix = duration_cast<nanoseconds>(file_clock::to_sys(t).time_since_epoch()).count();
  // The Unix epoch itself becomes exactly this value; one second later is 10000000 more.
  constexpr std::int64_t unix_to_1601_in_100ns = 116444736000000000;
  return static_cast<std::uint64_t>(since_unix / 100 + unix_to_1601_in_100ns);
}

std::vector<pak_source_t> pak_tree_from_folder(const fs::path& folder)
{
  std::vector<pak_source_t> level;
  for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
    pak_source_t source;
    source.name = item.path().filename().string();
    source.write_time = filetime_from(item.last_write_time());
    if (item.is_directory()) {
      source.folder = true;
      source.children = pak_tree_from_folder(item.path());
    } else if (item.is_regular_file()) {
      std::ifstream in(item.path(), std::ios::binary);
      source.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      // A file that could not be opened has the fail bit without the end-of-file bit, so it stops
      // the pack instead of going in empty.
      if (!in.good() && !in.eof()) throw std::runtime_error("cannot read " + item.path().string());
    } else {
      continue;
    }
    level.push_back(std::move(source));
  }
  // The iterator's order is unspecified; sorting gives the same tree the same entry order.
  std::sort(level.begin(), level.end(), [](const pak_source_t& a, const pak_source_t& b) { return a.name < b.name; });
  return level;
}

std::vector<std::uint8_t> pak_build(const std::vector<pak_source_t>& root)
{
  packer_t packer;
  packer.add(root);
  const std::vector<std::uint8_t> packed_index = deflate_raw(packer.zip, packer.index);

  pak_main_header_t main;
  main.version_minor = 1;
  pak_index_header_t ih;
  ih.root_count = static_cast<std::uint32_t>(root.size());
  ih.index_size = static_cast<std::uint32_t>(packer.index.size());
  ih.packed_index_size = static_cast<std::uint32_t>(packed_index.size());

  std::vector<std::uint8_t> out(pak_main_header_size + pak_index_header_size);
  encode_main_header(main, out.data());
  encode_index_header(ih, out.data() + pak_main_header_size);
  out.insert(out.end(), packed_index.begin(), packed_index.end());
  out.insert(out.end(), packer.data.begin(), packer.data.end());
  return out;
}

void pak_write_file(const fs::path& file, const std::vector<std::uint8_t>& archive)
{
  fs::path temporary = file;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(archive.data()), static_cast<std::streamsize>(archive.size()));
    // Closing flushes, so a late write error shows in the state before the rename replaces an
    // existing archive.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  fs::rename(temporary, file);
}
