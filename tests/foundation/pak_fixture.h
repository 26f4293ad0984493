/*
 * Builds archives in memory or on disk for the archive tests. pak_file and pak_folder describe a
 * tree that write_archive hands to the real writer. index_of and archive_of instead encode a flat
 * record list as given, so a test can state counts and names that contradict each other.
 */
#pragma once
// Small archives made by our writer for the tests.
#include <filesystem>
#include <string>
#include <vector>

#include <zlib.h>

#include <cstring>

#include "foundation/pak_format.h"
#include "foundation/zip_block.h"
#include "pak_writer.h"

inline pak_source_t pak_file(std::string name, std::string text, std::uint64_t time = 1000)
{
  pak_source_t s;
  s.name = std::move(name);
  s.data.assign(text.begin(), text.end());
  s.write_time = time;
  return s;
}

inline pak_source_t pak_folder(std::string name, std::vector<pak_source_t> children)
{
  pak_source_t s;
  s.name = std::move(name);
  s.folder = true;
  s.children = std::move(children);
  return s;
}

// Widens byte by byte, which is right for ASCII paths only.
inline std::u16string wide(const std::filesystem::path& p)
{
  const std::string s = p.string();
  return std::u16string(s.begin(), s.end());
}

// Returns the path it was given, so a call can be nested inside the one that mounts the archive.
inline std::filesystem::path write_archive(const std::filesystem::path& file, const std::vector<pak_source_t>& root)
{
  pak_write_file(file, pak_build(root));
  return file;
}

// Index records made by hand, for indexes our writer would refuse to make.
struct pak_record_t {
  const char* name;
  bool folder;
  std::uint64_t size;  // a folder's child count
};

// Records stand in depth-first order: a folder comes first and its children follow directly. {"d",
// true, 1}, {"f", false, 3} thus puts f inside d. Nothing checks the counts.
inline std::vector<std::uint8_t> index_of(const std::vector<pak_record_t>& records)
{
  std::vector<std::uint8_t> index;
  for (const pak_record_t& r : records) {
    pak_entry_t e;
    e.attributes = r.folder ? pak_attribute_directory : 0;
    e.size = r.size;
    // Kept as an offset because resize may move the buffer; the pointer is formed only afterwards.
    const std::size_t at = index.size();
    index.resize(at + pak_record_size);
    encode_entry(e, index.data() + at);
    // The extra one copies the terminating zero, which is part of the stored name.
    index.insert(index.end(), r.name, r.name + std::strlen(r.name) + 1);
  }
  return index;
}

// A whole archive around a hand-made index, with sound headers and no data.
inline std::vector<std::uint8_t> archive_of(const std::vector<std::uint8_t>& index, std::uint32_t root_count,
                                            std::uint16_t version_minor = 1)
{
  // Room for the worst case, so that the single Z_FINISH step below can end the stream. It also
  // covers an empty index.
  std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(index.size())) + 16);
  _CZip zip(0);
  zip.begin_deflate(-1);
  zip.feed(index.data(), index.size());
  zip.set_output(packed.data(), packed.size());
  zip.step(Z_FINISH);
  packed.resize(static_cast<std::size_t>(zip.produced()));
  pak_main_header_t main;
  main.version_minor = version_minor;
  pak_index_header_t header;
  // Taken from the caller unchecked; it may disagree with the records.
  header.root_count = root_count;
  header.index_size = static_cast<std::uint32_t>(index.size());
  header.packed_index_size = static_cast<std::uint32_t>(packed.size());
  std::vector<std::uint8_t> file(pak_main_header_size + pak_index_header_size);
  encode_main_header(main, file.data());
  encode_index_header(header, file.data() + pak_main_header_size);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}
