#include "foundation/pak_format.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::uint32_t get32(const std::uint8_t* p)
{
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint64_t get64(const std::uint8_t* p) { return get32(p) | static_cast<std::uint64_t>(get32(p + 4)) << 32; }

void put16(std::uint8_t* p, std::uint16_t v)
{
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::uint8_t* p, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void put64(std::uint8_t* p, std::uint64_t v)
{
  put32(p, static_cast<std::uint32_t>(v));
  put32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

}  // namespace

pak_main_header_t decode_main_header(const std::uint8_t* bytes)
{
  pak_main_header_t h;
  std::memcpy(h.signature, bytes, 4);
  h.header_size = get16(bytes + 4);
  h.version_minor = get16(bytes + 8);
  h.version_major = get16(bytes + 10);
  return h;
}

pak_index_header_t decode_index_header(const std::uint8_t* bytes)
{
  pak_index_header_t h;
  h.index_offset = get32(bytes);
  h.root_count = get32(bytes + 8);
  h.index_size = get32(bytes + 12);
  h.packed_index_size = get32(bytes + 16);
  return h;
}

pak_entry_t decode_entry(const std::uint8_t* bytes)
{
  pak_entry_t e;
  e.offset = get64(bytes);
  e.size = get64(bytes + 8);
  e.packed_size = get64(bytes + 16);
  e.attributes = get32(bytes + 24);
  e.creation_time = get64(bytes + 28);
  e.access_time = get64(bytes + 36);
  e.write_time = get64(bytes + 44);
  return e;
}

void encode_main_header(const pak_main_header_t& h, std::uint8_t* bytes)
{
  std::memset(bytes, 0, pak_main_header_size);
  std::memcpy(bytes, h.signature, 4);
  put16(bytes + 4, h.header_size);
  put16(bytes + 8, h.version_minor);
  put16(bytes + 10, h.version_major);
}

void encode_index_header(const pak_index_header_t& h, std::uint8_t* bytes)
{
  std::memset(bytes, 0, pak_index_header_size);
  put32(bytes, h.index_offset);
  put32(bytes + 8, h.root_count);
  put32(bytes + 12, h.index_size);
  put32(bytes + 16, h.packed_index_size);
}

void encode_entry(const pak_entry_t& e, std::uint8_t* bytes)
{
  put64(bytes, e.offset);
  put64(bytes + 8, e.size);
  put64(bytes + 16, e.packed_size);
  put32(bytes + 24, e.attributes);
  put64(bytes + 28, e.creation_time);
  put64(bytes + 36, e.access_time);
  put64(bytes + 44, e.write_time);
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
  const void* terminator = room > pak_record_size ? std::memchr(pos_ + pak_record_size, 0, room - pak_record_size) : nullptr;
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
