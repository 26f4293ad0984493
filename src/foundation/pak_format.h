#pragma once
// The on-disk layout of `*.pak` archives (all numbers little endian):
// a 16-byte main header, a 24-byte index header at `header_size`, the raw
// deflate index at header_size + index_offset, then the data area. The
// unpacked index lists 52-byte records in pre-order, each followed by its
// zero-terminated name; a folder's size field counts its child entries.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

inline constexpr std::size_t pak_main_header_size = 16;
inline constexpr std::size_t pak_index_header_size = 24;
inline constexpr std::size_t pak_record_size = 52;
inline constexpr std::uint32_t pak_attribute_directory = 0x10;

struct pak_main_header_t {
  char signature[4] = {'P', 'A', 'K', '\0'};
  std::uint16_t header_size = pak_main_header_size;
  std::uint16_t version_minor = 0;
  std::uint16_t version_major = 0;
};

struct pak_index_header_t {
  std::uint32_t index_offset = pak_index_header_size;
  std::uint32_t root_count = 0;
  std::uint32_t index_size = 0;
  std::uint32_t packed_index_size = 0;
};

struct pak_entry_t {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;  // a folder's number of child entries
  std::uint64_t packed_size = 0;
  std::uint32_t attributes = 0;
  std::uint64_t creation_time = 0;
  std::uint64_t access_time = 0;
  std::uint64_t write_time = 0;

  bool is_folder() const { return (attributes & pak_attribute_directory) != 0; }
  std::uint32_t child_count() const { return static_cast<std::uint32_t>(size); }
};

// Decoding and encoding of the fixed parts. The readers need exactly their
// size in bytes; encode writes exactly that many.
pak_main_header_t decode_main_header(const std::uint8_t* bytes);
pak_index_header_t decode_index_header(const std::uint8_t* bytes);
pak_entry_t decode_entry(const std::uint8_t* bytes);
void encode_main_header(const pak_main_header_t& h, std::uint8_t* bytes);
void encode_index_header(const pak_index_header_t& h, std::uint8_t* bytes);
void encode_entry(const pak_entry_t& e, std::uint8_t* bytes);

// Names are UTF-8 from format version 0.1 on, else in the ANSI code page.
bool pak_names_are_utf8(const pak_main_header_t& h);
bool pak_signature_ok(const pak_main_header_t& h);

// Walks an unpacked index in pre-order without ever reading past its end,
// whatever the counts say. `next` gives each record with its depth (0 at
// the root) and name; it returns false at the end or on damage, and
// `damaged` tells which.
class pak_index_walker {
 public:
  pak_index_walker(const std::uint8_t* index, std::size_t size, std::uint32_t root_count);

  bool next(pak_entry_t& entry, std::string_view& name, std::size_t& depth);
  bool damaged() const { return damaged_; }

 private:
  const std::uint8_t* pos_;
  const std::uint8_t* end_;
  std::vector<std::uint32_t> left_;  // entries still to read per open level
  bool damaged_ = false;
};

// True when every count of the index is met within its bytes; *deepest
// then tells the greatest folder depth of an entry (0 at the root).
bool pak_index_is_sound(const std::uint8_t* index, std::size_t size, std::uint32_t root_count,
                        std::size_t* deepest = nullptr);
