/*
 * Converts the archive's fixed records between little-endian bytes and structs, and walks the
 * index made of such records. Each record has one field list, which decoding runs with loader and
 * encoding with storer. pak_index_walker decodes one entry per call, and pak_index_is_sound runs
 * it to the end to check an index. The decode and encode functions check no sizes, so the caller's
 * buffer must hold the whole record.
 */
#include "foundation/pak_format.h"

#include <algorithm>
#include <cstring>

#include "platform/little_endian.h"

namespace {

// Each fixed part's fields with their byte offsets, walked alike by the
// decoder and the encoder so that the two cannot drift apart.
template <class Header, class Field>
void main_header_fields(Header& h, Field field)
{
  field(h.header_size, 4);
  field(h.version_minor, 8);
  field(h.version_major, 10);
}

template <class Header, class Field>
void index_header_fields(Header& h, Field field)
{
  field(h.index_offset, 0);
  field(h.root_count, 8);
  field(h.index_size, 12);
  field(h.packed_index_size, 16);
}

template <class Entry, class Field>
void entry_fields(Entry& e, Field field)
{
  field(e.offset, 0);
  field(e.size, 8);
  field(e.packed_size, 16);
  field(e.attributes, 24);
  field(e.creation_time, 28);
  field(e.access_time, 36);
  field(e.write_time, 44);
}

// The field's type picks the overload, so changing a field's width in a struct also changes how
// many bytes are read and written.
void load(const std::uint8_t* p, std::uint16_t& v) { v = load_le16(p); }
void load(const std::uint8_t* p, std::uint32_t& v) { v = load_le32(p); }
void load(const std::uint8_t* p, std::uint64_t& v) { v = load_le64(p); }
void store(std::uint8_t* p, std::uint16_t v) { store_le16(p, v); }
void store(std::uint8_t* p, std::uint32_t v) { store_le32(p, v); }
void store(std::uint8_t* p, std::uint64_t v) { store_le64(p, v); }

auto loader(const std::uint8_t* bytes)
{
  // Takes the field by reference because it fills it in; storer takes a copy, which also works for
  // const records.
  return [bytes](auto& field, std::size_t at) { load(bytes + at, field); };
}
auto storer(std::uint8_t* bytes)
{
  return [bytes](auto field, std::size_t at) { store(bytes + at, field); };
}

}  // namespace

pak_main_header_t decode_main_header(const std::uint8_t* bytes)
{
  pak_main_header_t h;
  std::memcpy(h.signature, bytes, 4);
  main_header_fields(h, loader(bytes));
  return h;
}

pak_index_header_t decode_index_header(const std::uint8_t* bytes)
{
  pak_index_header_t h;
  index_header_fields(h, loader(bytes));
  return h;
}

pak_entry_t decode_entry(const std::uint8_t* bytes)
{
  pak_entry_t e;
  entry_fields(e, loader(bytes));
  return e;
}

void encode_main_header(const pak_main_header_t& h, std::uint8_t* bytes)
{
  // Bytes that no field covers come out as zero and not as whatever the buffer held.
  std::memset(bytes, 0, pak_main_header_size);
  std::memcpy(bytes, h.signature, 4);
  main_header_fields(h, storer(bytes));
}

void encode_index_header(const pak_index_header_t& h, std::uint8_t* bytes)
{
  std::memset(bytes, 0, pak_index_header_size);
  index_header_fields(h, storer(bytes));
}

void encode_entry(const pak_entry_t& e, std::uint8_t* bytes) { entry_fields(e, storer(bytes)); }

bool pak_names_are_utf8(const pak_main_header_t& h) { return h.version_major > 0 || h.version_minor > 0; }

// Compares four bytes, so the zero after "PAK" must be there too.
bool pak_signature_ok(const pak_main_header_t& h) { return std::memcmp(h.signature, "PAK", 4) == 0; }

pak_index_walker::pak_index_walker(const std::uint8_t* index, std::size_t size, std::uint32_t root_count)
    : pos_(index), end_(index + size)
{
  if (root_count > 0) left_.push_back(root_count);
}

// Visits a folder before its children. left_ holds, for each open level, the entries still to
// come: with 2 root entries, the first a folder of 3, it goes from {2} to {1, 3}, the next three
// entries get depth 1, and the emptied level is popped before the second root entry.
bool pak_index_walker::next(pak_entry_t& entry, std::string_view& name, std::size_t& depth)
{
  while (!left_.empty() && left_.back() == 0) left_.pop_back();
  if (left_.empty() || damaged_) return false;
  const auto room = static_cast<std::size_t>(end_ - pos_);
  // The name's terminator is searched for only within the index, and at least one byte must follow
  // the fixed record.
  const void* terminator =
      room > pak_record_size ? std::memchr(pos_ + pak_record_size, 0, room - pak_record_size) : nullptr;
  if (!terminator) {
    // Stays set, so each later call returns false as well.
    damaged_ = true;
    return false;
  }
  entry = decode_entry(pos_);
  const auto* name_begin = reinterpret_cast<const char*>(pos_ + pak_record_size);
  // The name points into the index bytes and is valid only as long as they are.
  name = std::string_view(name_begin, static_cast<const char*>(terminator) - name_begin);
  pos_ = static_cast<const std::uint8_t*>(terminator) + 1;
  depth = left_.size() - 1;
  // Counted before the push, since afterwards back() would be the new folder's own count.
  --left_.back();
  if (entry.is_folder() && entry.child_count() > 0) left_.push_back(entry.child_count());
  return true;
}

// Each entry uses up at least its record and a terminator, so the walk ends even when the counts
// are far too large. Bytes left after the last entry are not looked at, and deepest is set for a
// damaged index too.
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
