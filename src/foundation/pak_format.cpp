#include "foundation/pak_format.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

pak_main_header_t decode_main_header(const std::uint8_t* bytes)
{
  pak_main_header_t h;
  std::memcpy(h.signature, bytes, 4);
  h.header_size = load_le16(bytes + 4);
  h.version_minor = load_le16(bytes + 8);
  h.version_major = load_le16(bytes + 10);
  return h;
}

pak_index_header_t decode_index_header(const std::uint8_t* bytes)
{
  pak_index_header_t h;
  h.index_offset = load_le32(bytes);
  h.root_count = load_le32(bytes + 8);
  h.index_size = load_le32(bytes + 12);
  h.packed_index_size = load_le32(bytes + 16);
  return h;
}

pak_entry_t decode_entry(const std::uint8_t* bytes)
{
  pak_entry_t e;
  e.offset = load_le64(bytes);
  e.size = load_le64(bytes + 8);
  e.packed_size = load_le64(bytes + 16);
  e.attributes = load_le32(bytes + 24);
  e.creation_time = load_le64(bytes + 28);
  e.access_time = load_le64(bytes + 36);
  e.write_time = load_le64(bytes + 44);
  return e;
}

void encode_main_header(const pak_main_header_t& h, std::uint8_t* bytes)
{
  std::memset(bytes, 0, pak_main_header_size);
  std::memcpy(bytes, h.signature, 4);
  store_le16(bytes + 4, h.header_size);
  store_le16(bytes + 8, h.version_minor);
  store_le16(bytes + 10, h.version_major);
}

void encode_index_header(const pak_index_header_t& h, std::uint8_t* bytes)
{
  std::memset(bytes, 0, pak_index_header_size);
  store_le32(bytes, h.index_offset);
  store_le32(bytes + 8, h.root_count);
  store_le32(bytes + 12, h.index_size);
  store_le32(bytes + 16, h.packed_index_size);
}

void encode_entry(const pak_entry_t& e, std::uint8_t* bytes)
{
  store_le64(bytes, e.offset);
  store_le64(bytes + 8, e.size);
  store_le64(bytes + 16, e.packed_size);
  store_le32(bytes + 24, e.attributes);
  store_le64(bytes + 28, e.creation_time);
  store_le64(bytes + 36, e.access_time);
  store_le64(bytes + 44, e.write_time);
}

bool pak_names_are_utf8(const pak_main_header_t& h) { return h.version_major > 0 || h.version_minor > 0; }

bool pak_signature_ok(const pak_main_header_t& h) { return std::memcmp(h.signature, "PAK", 4) == 0; }

pak_index_walker::pak_index_walker(const std::uint8_t* index, std::size_t size, std::uint32_t root_count)
    : pos_(index), end_(index + size)
{
  if (root_count > 0) left_.push_back(root_count);
}

bool pak_index_walker::next(pak_entry_t& entry, std::string_view& name, std::size_t& depth)
{
  while (!left_.empty() && left_.back() == 0) left_.pop_back();
  if (left_.empty() || damaged_) return false;
  const auto room = static_cast<std::size_t>(end_ - pos_);
  const void* terminator =
      room > pak_record_size ? std::memchr(pos_ + pak_record_size, 0, room - pak_record_size) : nullptr;
  if (!terminator) {
    damaged_ = true;
    return false;
  }
  entry = decode_entry(pos_);
  const auto* name_begin = reinterpret_cast<const char*>(pos_ + pak_record_size);
  name = std::string_view(name_begin, static_cast<const char*>(terminator) - name_begin);
  pos_ = static_cast<const std::uint8_t*>(terminator) + 1;
  depth = left_.size() - 1;
  --left_.back();
  if (entry.is_folder() && entry.child_count() > 0) left_.push_back(entry.child_count());
  return true;
}

bool pak_index_is_sound(const std::uint8_t* index, std::size_t size, std::uint32_t root_count, std::size_t* deepest)
{
  pak_index_walker walker(index, size, root_count);
  pak_entry_t entry;
  std::string_view name;
  std::size_t depth = 0;
  std::size_t most = 0;
  while (walker.next(entry, name, depth)) most = std::max(most, depth);
  if (deepest) *deepest = most;
  return !walker.damaged();
}
