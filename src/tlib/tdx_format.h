// The tdx tagged value format: one tag byte per value, then its payload.
// These readers decode single values from a byte range and never read past
// its end; a value that does not fit reads as zero and not valid.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum tdx_type : unsigned {
  tdx_type_none = 0,
  tdx_type_null = 1,
  tdx_type_false = 2,
  tdx_type_true = 3,
  tdx_type_int = 4,
  tdx_type_uint = 5,
  tdx_type_real = 6,
  tdx_type_string = 7,
  tdx_type_array = 8,
  tdx_type_object = 9,
  tdx_type_binary = 10,
  tdx_type_string_ref = 11,
};

inline constexpr std::uint8_t tdx_close_mark = 0x80;

inline constexpr unsigned tdx_tag_type(std::uint8_t tag) { return tag & 0x0Fu; }
inline constexpr unsigned tdx_tag_size_class(std::uint8_t tag) { return (tag >> 4) & 0x07u; }
inline constexpr bool tdx_tag_closes(std::uint8_t tag) { return (tag & 0x80u) != 0; }

// The document's string table: views of the entries inside the document
// bytes, which the caller keeps alive as long as the table.
using tdx_string_table_t = std::vector<std::string_view>;
using tdx_string_table_ptr = std::shared_ptr<const tdx_string_table_t>;

template <class T>
struct tdx_result_t {
  T value{};
  bool valid = false;
};

// Text results are UTF-8.
struct tdx_text_t {
  std::string text;
  bool valid = false;
};

struct tdx_binary_t {
  const std::uint8_t* begin = nullptr;
  const std::uint8_t* end = nullptr;
  bool valid = false;
};

using tdx_cursor = const std::uint8_t*;

tdx_result_t<bool> tdx_read_bool(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table);
tdx_result_t<std::int32_t> tdx_read_int32(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table);
// With length_mode set, strings and byte strings give their length field.
tdx_result_t<std::uint32_t> tdx_read_uint32(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table,
                                            bool length_mode = false);
tdx_result_t<std::int64_t> tdx_read_int64(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table);
tdx_result_t<std::uint64_t> tdx_read_uint64(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table);
tdx_result_t<double> tdx_read_double(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table);
tdx_text_t tdx_read_value(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table);
// The stored text of a valid string or string reference, without a copy.
bool tdx_read_string_view(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table, std::string_view& text);
tdx_binary_t tdx_read_binary(tdx_cursor p, tdx_cursor end);

// The cursor after one value (a container tag counts alone); never past end.
inline tdx_cursor tdx_skip(tdx_cursor p, tdx_cursor end)
{
  if (p == nullptr || p >= end) return p;
  const std::uint8_t tag = *p;
  const unsigned sc = tdx_tag_size_class(tag);
  const std::uint64_t width = sc == 0 ? 0 : std::uint64_t{1} << (sc - 1);
  const auto left = static_cast<std::uint64_t>(end - p);
  std::uint64_t step = 1 + width;
  const unsigned type = tdx_tag_type(tag);
  if ((type == tdx_type_string || type == tdx_type_binary) && sc != 0) {
    if (left <= width) return end;
    std::uint64_t length = 0;
    // A length field wider than 64 bits fits only when its high bytes are zero.
    for (unsigned i = 0; i < width; ++i) {
      if (i >= 8) {
        if (p[1 + i] != 0) return end;
        continue;
      }
      length |= std::uint64_t{p[1 + i]} << (8 * i);
    }
    if (length >= left) return end;
    step += length;
  }
  return step >= left ? end : p + step;
}

// Reads the optional table at the head of a document and advances past it.
// Gives null when the document has none (the cursor then stays).
tdx_string_table_ptr tdx_read_string_table(tdx_cursor& p, tdx_cursor end);

// Six significant digits, as the general number format chooses: the text
// of every real in this format.
std::string tdx_format_real(double value);
