/*
 * Decodes single values of the tdx format. A value starts with a tag byte that gives its type and
 * size class; the little-endian field behind it is the number itself, the length of a string or
 * binary, or an index into the string table. The readers check the tag and the bounds, go through
 * read_field for the payload and leave the cursor where it is. Only tdx_read_string_table moves
 * it, and string references can be resolved only with the table it returns.
 */
#include "tlib/tdx_format.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/decimal_text.h"

namespace {

// Class 0 has no field; classes 1 to 4 give 1, 2, 4 and 8 bytes. Callers reject higher classes
// first.
unsigned field_width(unsigned size_class) { return size_class == 0 ? 0u : 1u << (size_class - 1); }

// The payload field of the tag at p; fits is false when it runs past end.
struct field_t {
  std::uint64_t bits = 0;
  unsigned width = 0;
  bool fits = false;
};

// Needs p < end, or the unsigned comparison below would wrap. The lowest byte comes first: 34 12
// reads as 0x1234.
field_t read_field(tdx_cursor p, tdx_cursor end)
{
  field_t f;
  f.width = field_width(tdx_tag_size_class(*p));
  if (static_cast<std::size_t>(end - p - 1) < f.width) return f;
  for (unsigned i = 0; i < f.width; ++i) f.bits |= std::uint64_t{p[1 + i]} << (8 * i);
  f.fits = true;
  return f;
}

std::int64_t sign_extend(const field_t& f)
{
  // An empty field is zero, and its shift by 64 would be undefined; eight bytes need no extension.
  if (f.width == 0 || f.width >= 8) return static_cast<std::int64_t>(f.bits);
  const unsigned shift = 64 - 8 * f.width;
  // Moves the field's sign bit to the top and shifts it back arithmetically: one byte 0xFE,
  // shifted by 56, becomes -2.
  return static_cast<std::int64_t>(f.bits << shift) >> shift;
}

bool valid_size_class(std::uint8_t tag) { return tdx_tag_size_class(tag) <= 4; }

// std::from_chars takes neither leading blanks nor a plus sign, so both are stripped here. Text
// behind the number is ignored, so " -2.5kg" gives -2.5; text without a number gives 0.
double text_to_double(std::string_view s)
{
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  s.remove_prefix(i);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
    // from_chars would accept a minus left here, so "+-5" is stopped and gives 0.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) return 0.0;
  }
  double v = 0.0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return negative ? -v : v;
}

// Reals to integers: toward zero, saturated, NaN gives 0 (a plain C++
// conversion would be undefined for these).
template <class T>
T real_to(double v)
{
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(v);
  } else {
    using limits = std::numeric_limits<T>;
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(limits::min())) return limits::min();
    // For 64-bit types the maximum rounds up to the next power of two as a double, so >= is needed
    // to keep that value out of the cast.
    if (v >= static_cast<double>(limits::max())) return limits::max();
    return static_cast<T>(v);
  }
}

// Reinterprets the raw bits as a float or a double. Callers let only widths 4 and 8 through.
double real_of(const field_t& f)
{
  if (f.width == 4) {
    float x;
    const auto bits = static_cast<std::uint32_t>(f.bits);
    std::memcpy(&x, &bits, 4);
    return x;
  }
  double x;
  std::memcpy(&x, &f.bits, 8);
  return x;
}

// The flag in the result is true only for a stored number. A string is converted as well, but its
// value comes back with the flag false, so a caller can tell it from a real number.
template <class T>
tdx_result_t<T> read_number(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table)
{
  if (p == nullptr || p >= end || !valid_size_class(*p)) return {};
  const unsigned type = tdx_tag_type(*p);
  switch (type) {
    case tdx_type_int:
    case tdx_type_uint: {
      const field_t f = read_field(p, end);
      if (!f.fits) return {};
      if constexpr (std::is_floating_point_v<T>) {
        if (type == tdx_type_int) return {static_cast<T>(sign_extend(f)), true};
        return {static_cast<T>(f.bits), true};
      } else {
        const std::uint64_t bits = type == tdx_type_int ? static_cast<std::uint64_t>(sign_extend(f)) : f.bits;
        // A narrower target keeps the low bits: an unsigned 4294967295 read as int32 gives -1.
        return {static_cast<T>(bits), true};
      }
    }
    case tdx_type_real: {
      const unsigned sc = tdx_tag_size_class(*p);
      // A real of class 0 is zero and has no payload; otherwise only the 4 and 8 byte classes
      // exist.
      if (sc == 0) return {T{}, true};
      if (sc != 3 && sc != 4) return {};
      const field_t f = read_field(p, end);
      if (!f.fits) return {};
      return {real_to<T>(real_of(f)), true};
    }
    case tdx_type_string:
    case tdx_type_string_ref: {
      const tdx_text_t t = tdx_read_value(p, end, table);
      if (!t.valid) return {};
      if constexpr (std::is_floating_point_v<T>) {
        return {static_cast<T>(text_to_double(t.text)), false};
      } else {
        return {decimal_text_to<T>(t.text), false};
      }
    }
    default:
      return {};
  }
}

std::string_view string_payload(tdx_cursor p, tdx_cursor end, bool& fits)
{
  const field_t f = read_field(p, end);
  fits = false;
  if (!f.fits) return {};
  const tdx_cursor text = p + 1 + f.width;
  // Compared as 64-bit counts before the length is used, so a huge length cannot wrap a pointer: a
  // length of 5 with 3 bytes left fails.
  if (static_cast<std::uint64_t>(end - text) < f.bits) return {};
  fits = true;
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(f.bits)};
}

}  // namespace

std::string tdx_format_real(double value)
{
  char buf[64];
  // Six significant digits, so precision is lost in text: 1234567 becomes 1.23457e+06.
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

tdx_result_t<std::int32_t> tdx_read_int32(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table)
{
  return read_number<std::int32_t>(p, end, table);
}

tdx_result_t<std::uint32_t> tdx_read_uint32(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table,
                                            bool length_mode)
{
  // In length mode a string or binary gives its byte count instead of a converted number. Only the
  // length field is checked, not that the payload is there, and a string reference is still
  // converted as text.
  if (length_mode && p != nullptr && p < end && valid_size_class(*p) &&
      (tdx_tag_type(*p) == tdx_type_string || tdx_tag_type(*p) == tdx_type_binary)) {
    const field_t f = read_field(p, end);
    if (!f.fits) return {};
    return {static_cast<std::uint32_t>(f.bits), true};
  }
  return read_number<std::uint32_t>(p, end, table);
}

tdx_result_t<std::int64_t> tdx_read_int64(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table)
{
  return read_number<std::int64_t>(p, end, table);
}

tdx_result_t<std::uint64_t> tdx_read_uint64(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table)
{
  return read_number<std::uint64_t>(p, end, table);
}

tdx_result_t<double> tdx_read_double(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table)
{
  return read_number<double>(p, end, table);
}

tdx_result_t<bool> tdx_read_bool(tdx_cursor p, tdx_cursor end, const tdx_string_table_t*)
{
  if (p == nullptr || p >= end || !valid_size_class(*p)) return {};
  switch (tdx_tag_type(*p)) {
    case tdx_type_true:
      return {true, true};
    case tdx_type_false:
      return {false, true};
    case tdx_type_int:
    case tdx_type_uint: {
      const field_t f = read_field(p, end);
      if (!f.fits) return {};
      // Only zero matters, so the sign needs no extension.
      return {f.bits != 0, true};
    }
    case tdx_type_real: {
      const unsigned sc = tdx_tag_size_class(*p);
      if (sc == 0) return {false, true};
      if (sc != 3 && sc != 4) return {};
      const field_t f = read_field(p, end);
      if (!f.fits) return {};
      // NaN counts as true.
      return {real_of(f) != 0.0 || std::isnan(real_of(f)), true};
    }
    default:
      return {};
  }
}

// Gives the text form of a value. Containers and binaries yield a descriptive placeholder with the
// flag false, which keeps read_number from converting it.
tdx_text_t tdx_read_value(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table)
{
  if (p == nullptr || p >= end) return {};
  const std::uint8_t tag = *p;
  const unsigned sc = tdx_tag_size_class(tag);
  const unsigned type = tdx_tag_type(tag);
  if (sc > 4) return {};
  switch (type) {
    case tdx_type_null:
      return {"null", true};
    case tdx_type_false:
      return {"false", true};
    case tdx_type_true:
      return {"true", true};
    case tdx_type_int: {
      const field_t f = read_field(p, end);
      return {std::to_string(f.fits ? sign_extend(f) : 0), f.fits};
    }
    case tdx_type_uint: {
      const field_t f = read_field(p, end);
      return {std::to_string(f.fits ? f.bits : 0), f.fits};
    }
    case tdx_type_real: {
      if (sc == 0) return {"0", true};
      const field_t f = read_field(p, end);
      if (sc < 3 || !f.fits) return {"0", false};
      return {tdx_format_real(real_of(f)), true};
    }
    case tdx_type_string:
    case tdx_type_string_ref: {
      std::string_view text;
      if (!tdx_read_string_view(p, end, table, text)) return {};
      return {std::string(text), true};
    }
    case tdx_type_array:
      return {"(array?)", false};
    case tdx_type_object:
      return {"(object?)", false};
    case tdx_type_binary: {
      const field_t f = read_field(p, end);
      return {"binary(size:" + std::to_string(f.fits ? f.bits : 0) + ")", false};
    }
    default:
      return {"unknown", false};
  }
}

// The text is not copied: it is a view into the document bytes or of a table entry, and must not
// outlive them. An empty string succeeds with an empty view, so the return value has to be
// checked, not the text.
bool tdx_read_string_view(tdx_cursor p, tdx_cursor end, const tdx_string_table_t* table, std::string_view& text)
{
  text = {};
  if (p == nullptr || p >= end) return false;
  const unsigned sc = tdx_tag_size_class(*p);
  if (tdx_tag_type(*p) == tdx_type_string && sc <= 4) {
    if (sc == 0) return true;
    bool fits = false;
    text = string_payload(p, end, fits);
    return fits;
  }
  if (tdx_tag_type(*p) == tdx_type_string_ref && sc <= 3) {
    // Class 0 stands for index 0 without a field.
    std::uint64_t index = 0;
    if (sc != 0) {
      const field_t f = read_field(p, end);
      if (!f.fits) return false;
      index = f.bits;
    }
    if (table == nullptr || index >= table->size()) return false;
    text = (*table)[index];
    return true;
  }
  return false;
}

tdx_binary_t tdx_read_binary(tdx_cursor p, tdx_cursor end)
{
  if (p == nullptr || p >= end || !valid_size_class(*p) || tdx_tag_type(*p) != tdx_type_binary) return {};
  // An empty binary is valid and gets an empty range behind the tag, not null pointers.
  if (tdx_tag_size_class(*p) == 0) return {p + 1, p + 1, true};
  bool fits = false;
  const std::string_view s = string_payload(p, end, fits);
  if (!fits) return {};
  const auto* b = reinterpret_cast<const std::uint8_t*>(s.data());
  return {b, b + s.size(), true};
}

// The table is a 0x00 byte, then entries of a length byte and text, then a zero length. 00 02 'a'
// 'b' 01 'c' 00 gives "ab" and "c" and leaves p behind the last zero. Without the leading 0x00 the
// result is null and p stays put.
tdx_string_table_ptr tdx_read_string_table(tdx_cursor& p, tdx_cursor end)
{
  if (p == nullptr || p >= end || *p != 0x00) return nullptr;
  auto table = std::make_shared<tdx_string_table_t>();
  ++p;
  while (p < end) {
    const std::uint8_t length = *p;
    if (length == 0) {
      ++p;
      return table;
    }
    if (static_cast<std::size_t>(end - p - 1) < length) {
      // An entry past the end stops the table there.
      p = end;
      return table;
    }
    table->emplace_back(reinterpret_cast<const char*>(p + 1), length);
    p += 1 + length;
  }
  // The bytes ended without the closing zero; the entries read so far still count.
  return table;
}
