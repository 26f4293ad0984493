/*
 * Encodes values into one growing byte buffer, in the order the calls arrive. Each value is a tag
 * byte, holding a type and a size class, followed by as many little-endian bytes as that class
 * stands for. The root handle owns the buffer and nested handles borrow a pointer to it, so the
 * pending close and the string table are shared by the whole tree and the root must outlive its
 * children. The numeric functions pick the narrowest form that keeps the value, and finishing the
 * root puts the string table, if it has entries, in front of the document.
 */
#include "tlib/tdx_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tlib/tdx_format.h"
#include "tlib/tdx_keys.h"

// Gives each distinct string a number from 0 in order of first use. That number is also the
// entry's position in `bytes`, so the map, the counter and the bytes must change together.
struct tdx_string_table_builder_t {
  std::unordered_map<std::string, std::uint32_t> index;
  std::uint32_t next = 0;
  std::vector<std::uint8_t> bytes;  // 0x00, then length and text per entry
};

struct tdx_write_buffer_t {
  std::unique_ptr<tdx_string_table_builder_t> table;
  std::vector<std::uint8_t> bytes;
  // True while the last byte is a bare close mark that the next tag may still be merged into.
  bool close_pending = false;
};

namespace {

constexpr std::size_t max_document_bytes = 2147483647;

void check_growth(const std::vector<std::uint8_t>& bytes, std::size_t more)
{
  // Subtracting from the limit cannot wrap, whereas adding `more` to the size could. It relies on
  // each append to the document being checked, so that the size never passes the limit.
  if (more > max_document_bytes - bytes.size()) throw std::length_error("tdx_writer_t: document too long");
}

}  // namespace

unsigned tdx_count_size_class(std::uint64_t n)
{
  if (n == 0) return 0;
  if (n <= 0xFF) return 1;
  if (n <= 0xFFFF) return 2;
  return 3;
}

tdx_writer_t::tdx_writer_t(std::unique_ptr<tdx_write_buffer_t> owner, tdx_write_buffer_t* buffer)
    : owner_(std::move(owner)), buffer_(buffer)
{
}

tdx_writer_t::tdx_writer_t(tdx_writer_t&& other) noexcept
    : owner_(std::move(other.owner_)), buffer_(other.buffer_), open_(other.open_)
{
  // The moved-from handle must not close the container as well when it is destroyed.
  other.buffer_ = nullptr;
  other.open_ = false;
}

tdx_writer_t::~tdx_writer_t()
{
  if (open_) {
    // Closing only appends a byte; a full buffer cannot take it and the
    // document is abandoned with the handle anyway.
    try {
      close();
    } catch (const std::exception&) {
    }
  }
}

tdx_writer_t tdx_writer_t::open_root(unsigned type)
{
  auto buffer = std::make_unique<tdx_write_buffer_t>();
  // The address is taken before ownership moves; moving the unique_ptr leaves the buffer where it
  // is.
  tdx_write_buffer_t* raw = buffer.get();
  tdx_writer_t w(std::move(buffer), raw);
  w.put_tag(type, 0);
  // Set only once the tag is in, so that a throw in put_tag leaves no container for the destructor
  // to close.
  w.open_ = true;
  return w;
}

tdx_writer_t tdx_writer_t::open_child(unsigned type)
{
  tdx_writer_t w(nullptr, buffer_);
  w.put_tag(type, 0);
  w.open_ = true;
  return w;
}

void tdx_writer_t::use_string_table()
{
  // A second call keeps the existing table, since references already written depend on its
  // numbering. Strings written earlier stay inline.
  if (!buffer_->table) buffer_->table = std::make_unique<tdx_string_table_builder_t>();
}

void tdx_writer_t::put_tag(unsigned type, unsigned size_class)
{
  // Size class 2 with type 8 gives 0x28.
  const auto tag = static_cast<std::uint8_t>(((size_class & 7u) << 4) | (type & 0x0Fu));
  auto& bytes = buffer_->bytes;
  if (buffer_->close_pending) {
    // The close mark already takes up this byte, so merging the tag into it adds nothing to the
    // length and needs no growth check.
    bytes.back() = static_cast<std::uint8_t>(tdx_close_mark | tag);
    buffer_->close_pending = false;
    return;
  }
  check_growth(bytes, 1);
  bytes.push_back(tag);
}

void tdx_writer_t::put_field(std::uint64_t value, unsigned size_class)
{
  // Classes 0 to 4 give widths of 0, 1, 2, 4 and 8 bytes. With class 2, 300 (0x012C) is written as
  // 2C 01.
  const unsigned width = size_class == 0 ? 0u : 1u << (size_class - 1);
  auto& bytes = buffer_->bytes;
  check_growth(bytes, width);
  for (unsigned i = 0; i < width; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void tdx_writer_t::put_raw(const void* data, std::size_t size)
{
  auto& bytes = buffer_->bytes;
  check_growth(bytes, size);
  const auto* p = static_cast<const std::uint8_t*>(data);
  // A member's bytes rarely start at the same offset within a cache line
  // as their source; the C library copies large blocks with a string
  // instruction that is many times slower then on some processors. Pieces
  // below its threshold are copied with vector moves at full speed whatever
  // the offsets.
  constexpr std::size_t piece = 1024;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = std::min(piece, size - done);
    bytes.insert(bytes.end(), p + done, p + done + n);
  }
}

void tdx_writer_t::put_string(const char* text, std::int64_t length)
{
  const std::string_view s = text == nullptr ? std::string_view{}
                             : length < 0    ? std::string_view(text)
                                             : std::string_view(text, static_cast<std::size_t>(length));
  tdx_string_table_builder_t* table = buffer_->table.get();
  if (table != nullptr && !s.empty()) {
    auto found = table->index.find(std::string(s));
    // A longer string never enters the table because its length must fit in one byte; it is
    // written inline below.
    if (found == table->index.end() && s.size() <= 255) {
      if (table->bytes.empty()) {
        table->bytes.reserve(4096);
        table->bytes.push_back(0x00);
      }
      table->bytes.push_back(static_cast<std::uint8_t>(s.size()));
      table->bytes.insert(table->bytes.end(), s.begin(), s.end());
      found = table->index.emplace(std::string(s), table->next++).first;
    }
    if (found != table->index.end()) {
      // The first entry has index 0, hence class 0, and its reference is the tag alone; entries 1
      // to 255 take one more byte.
      const unsigned sc = tdx_count_size_class(found->second);
      put_tag(tdx_type_string_ref, sc);
      put_field(found->second, sc);
      return;
    }
  }
  const unsigned sc = tdx_count_size_class(s.size());
  put_tag(tdx_type_string, sc);
  put_field(s.size(), sc);
  put_raw(s.data(), s.size());
}

void tdx_writer_t::key(const char* text, std::int64_t length)
{
  const std::string_view ansi = text == nullptr ? std::string_view{}
                                : length < 0    ? std::string_view(text)
                                                : std::string_view(text, static_cast<std::size_t>(length));
  const std::string utf8 = tdx_key_to_utf8(ansi);
  // Keys go through the same table as string values, so a repeated key is stored once. The
  // explicit length keeps the text from being measured up to a NUL.
  put_string(utf8.data(), static_cast<std::int64_t>(utf8.size()));
}

void tdx_writer_t::binary(const void* begin, const void* end)
{
  const auto* b = static_cast<const std::uint8_t*>(begin);
  const auto* e = static_cast<const std::uint8_t*>(end);
  const std::size_t n = b == nullptr ? 0 : static_cast<std::size_t>(e - b);
  const unsigned sc = tdx_count_size_class(n);
  put_tag(tdx_type_binary, sc);
  // An empty or null range is complete with its class 0 tag.
  if (n == 0) return;
  put_field(n, sc);
  put_raw(b, n);
}

void tdx_writer_t::reserve(std::size_t size)
{
  auto& bytes = buffer_->bytes;
  check_growth(bytes, size);
  bytes.reserve(bytes.size() + size);
}

void tdx_writer_t::close()
{
  if (!open_) return;
  // Checked before any state changes, so a throw leaves the handle open.
  check_growth(buffer_->bytes, 1);
  // If a child was closed just before, its mark stays as a byte of its own and only this newest
  // one can take the next tag.
  buffer_->bytes.push_back(tdx_close_mark);
  buffer_->close_pending = true;
  open_ = false;
}

// Closes this handle if needed, then empties the shared buffer, so nested handles must be closed
// by then.
std::vector<std::uint8_t> tdx_writer_t::take_output()
{
  close();
  std::vector<std::uint8_t> out;
  tdx_string_table_builder_t* table = buffer_->table.get();
  if (table != nullptr && table->next > 0) {
    out = std::move(table->bytes);
    // Ends the table. It cannot be mistaken for an entry's length because empty strings never
    // enter the table. With "ab" as the only entry, the output starts 00 02 61 62 00.
    out.push_back(0x00);
    out.insert(out.end(), buffer_->bytes.begin(), buffer_->bytes.end());
    buffer_->bytes.clear();
    table->bytes.clear();
    table->index.clear();
    table->next = 0;
  } else {
    out = std::move(buffer_->bytes);
    buffer_->bytes.clear();
  }
  // Left set, it would make the next put_tag write to the last byte of an empty vector.
  buffer_->close_pending = false;
  return out;
}

void tdx_writer_t::finish(std::vector<std::uint8_t>& out) { out = take_output(); }

void tdx_writer_t::finish_append(std::vector<std::uint8_t>& out)
{
  std::vector<std::uint8_t> doc = take_output();
  if (out.empty())
    out = std::move(doc);
  else
    out.insert(out.end(), doc.begin(), doc.end());
}

// The returned handle must be kept: its destructor closes the container, so a discarded result is
// closed at once.
tdx_writer_t tdx_writer_begin_array() { return tdx_writer_t::open_root(tdx_type_array); }
tdx_writer_t tdx_writer_begin_object() { return tdx_writer_t::open_root(tdx_type_object); }
tdx_writer_t tdx_writer_child_array(tdx_writer_t& parent) { return parent.open_child(tdx_type_array); }
tdx_writer_t tdx_writer_child_object(tdx_writer_t& parent) { return parent.open_child(tdx_type_object); }
void tdx_writer_end(tdx_writer_t& writer) { writer.close(); }

void tdx_writer_put_null(tdx_writer_t& w) { w.put_tag(tdx_type_null, 0); }

void tdx_writer_put_bool(tdx_writer_t& w, bool value) { w.put_tag(value ? tdx_type_true : tdx_type_false, 0); }

void tdx_writer_put_int(tdx_writer_t& w, std::int32_t value)
{
  // Chosen by signed range, so the top bit of the stored bytes carries the sign: -1 is the single
  // byte FF, while 200 needs class 2 and becomes C8 00. As an unsigned value 200 would fit in one
  // byte.
  const unsigned sc = value == 0                            ? 0
                      : (value >= -128 && value <= 127)     ? 1
                      : (value >= -32768 && value <= 32767) ? 2
                                                            : 3;
  w.put_tag(tdx_type_int, sc);
  w.put_field(static_cast<std::uint32_t>(value), sc);
}

void tdx_writer_put_uint(tdx_writer_t& w, std::uint32_t value)
{
  const unsigned sc = tdx_count_size_class(value);
  w.put_tag(tdx_type_uint, sc);
  w.put_field(value, sc);
}

void tdx_writer_put_i64(tdx_writer_t& w, std::int64_t value)
{
  if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
    tdx_writer_put_int(w, static_cast<std::int32_t>(value));
    return;
  }
  // Class 4 is given directly because tdx_count_size_class stops at 3.
  w.put_tag(tdx_type_int, 4);
  w.put_field(static_cast<std::uint64_t>(value), 4);
}

void tdx_writer_put_u64(tdx_writer_t& w, std::uint64_t value)
{
  if ((value >> 32) == 0) {
    tdx_writer_put_uint(w, static_cast<std::uint32_t>(value));
    return;
  }
  w.put_tag(tdx_type_uint, 4);
  w.put_field(value, 4);
}

namespace {

void put_float_bits(tdx_writer_t& w, float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  w.put_tag(tdx_type_real, 3);
  w.put_field(bits, 3);
}

}  // namespace

// Whole numbers are stored as integers, so 2.0f takes one byte after its tag instead of four. NaN
// and the infinities fail the range test and keep their float bits.
void tdx_writer_put_float(tdx_writer_t& w, float value)
{
  // The range test keeps the integer conversion defined for every float.
  if (value >= -2147483648.0f && value < 2147483648.0f &&
      static_cast<float>(static_cast<std::int32_t>(value)) == value) {
    tdx_writer_put_int(w, static_cast<std::int32_t>(value));
    return;
  }
  put_float_bits(w, value);
}

// Tries an integer, then a float, then all eight bytes, moving on only when the shorter form would
// change the value: 3.0 becomes an integer, 0.5 a float, and 0.1 stays a double.
void tdx_writer_put_double(tdx_writer_t& w, double value)
{
  if (value >= -9223372036854775808.0 && value < 9223372036854775808.0 &&
      static_cast<double>(static_cast<std::int64_t>(value)) == value) {
    tdx_writer_put_i64(w, static_cast<std::int64_t>(value));
    return;
  }
  // A finite value outside the float range would make the conversion
  // undefined; it is never a float's exact value anyway.
  if (!std::isfinite(value) || (std::fabs(value) <= std::numeric_limits<float>::max() &&
                                static_cast<double>(static_cast<float>(value)) == value)) {
    put_float_bits(w, static_cast<float>(value));
    return;
  }
  std::uint64_t bits;
  std::memcpy(&bits, &value, 8);
  w.put_tag(tdx_type_real, 4);
  w.put_field(bits, 4);
}
