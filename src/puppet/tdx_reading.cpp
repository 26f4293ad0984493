/*
 * Turns tdx library results into optionals, so callers never handle raw tags or validity flags.
 * Each reading first checks that the node is a slice, since only then are its tag and buffer
 * pointers used.
 */
#include "puppet/tdx_reading.h"

#include "tlib/tdx_value.h"

namespace tobiro::puppet::tdx_reading {

namespace {

// A tag at or past the buffer's end counts as no type, so the byte there is never read.
unsigned type_of(const tdx_value_t& v)
{
  if (!v.is_slice() || v.tag() >= v.buffer_end()) return tdx_type_none;
  return tdx_tag_type(*v.tag());
}

template <class T>
std::optional<T> from(const tdx_result_t<T>& r)
{
  if (!r.valid) return std::nullopt;
  return r.value;
}

}  // namespace

std::optional<std::int32_t> integer(const tdx_value_t& v)
{
  if (!v.is_slice()) return std::nullopt;
  return from(tdx_read_int32(v.tag(), v.buffer_end(), v.string_table()));
}

std::optional<std::uint32_t> unsigned_integer(const tdx_value_t& v)
{
  if (!v.is_slice()) return std::nullopt;
  return from(tdx_read_uint32(v.tag(), v.buffer_end(), v.string_table()));
}

std::optional<double> real(const tdx_value_t& v)
{
  if (!v.is_slice()) return std::nullopt;
  return from(tdx_read_double(v.tag(), v.buffer_end(), v.string_table()));
}

// Reads as a double and narrows, so it accepts exactly what real accepts.
std::optional<float> single(const tdx_value_t& v)
{
  const auto d = real(v);
  if (!d) return std::nullopt;
  return static_cast<float>(*d);
}

std::optional<bool> boolean(const tdx_value_t& v)
{
  if (!v.is_slice()) return std::nullopt;
  return from(tdx_read_bool(v.tag(), v.buffer_end(), v.string_table()));
}

bool is_numeric(const tdx_value_t& v)
{
  const unsigned t = type_of(v);
  return t == tdx_type_int || t == tdx_type_uint || t == tdx_type_real;
}

bool is_null(const tdx_value_t& v) { return type_of(v) == tdx_type_null; }

std::optional<std::string> narrow_text(const tdx_value_t& v)
{
  if (!v.is_slice()) return std::nullopt;
  return from(v.as_string());
}

std::optional<std::u16string> wide_text(const tdx_value_t& v)
{
  if (!v.is_slice()) return std::nullopt;
  return from(v.as_wstring());
}

// Keeps a reference, so the array must outlive the cursor.
cursor_t::cursor_t(const tdx_value_t& array, std::size_t first) : array_(array), index_(first) {}

bool cursor_t::remains() const
{
  // A node that isn't an array has nothing remaining, and next returns null.
  const auto* a = array_.array();
  return a != nullptr && index_ < a->size();
}

const tdx_value_t* cursor_t::next()
{
  if (!remains()) return nullptr;
  // From index 2 of 3 elements, one call gives the last element and later calls give null.
  return &(*array_.array())[index_++];
}

}  // namespace tobiro::puppet::tdx_reading
