// The typed writes, typed reads with a default and member lookups that every
// section encoder and decoder of the game-data store uses, on top of the
// tdx writer and the parsed value tree.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/string_t.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::data {

// The bytes a section's writer produced.
inline std::vector<std::uint8_t> finish(tdx_writer_t& w)
{
  std::vector<std::uint8_t> out;
  w.finish(out);
  return out;
}

// A signed value under the unsigned tag, its width chosen as for a signed
// value (so -1 is the single byte 0xFF).
void tdx_writer_put_int_as_uint(tdx_writer_t& w, std::int32_t value);
// A tag of the given type and class and the low 2^(class-1) bytes of value.
void tdx_writer_put_sized(tdx_writer_t& w, unsigned type, unsigned size_class, std::uint32_t value);
// A member key followed by an unsigned 64-bit write.
void tdx_writer_put_key_u64(tdx_writer_t& w, const char* key, std::uint64_t value);

// Reads of one parsed element; a container, a missing element or a failed
// decode gives the default. Numeric strings read as the C library reads
// numbers.
std::int32_t tdx_get_int_or(const tdx_value_t* node, std::int32_t def);
std::uint32_t tdx_get_uint_or(const tdx_value_t* node, std::uint32_t def);
std::uint64_t tdx_get_uint64_or(const tdx_value_t* node, std::uint64_t def);
double tdx_get_double_or(const tdx_value_t* node, double def);
// Gives whether the element was readable.
bool tdx_read_scalar_int32(const tdx_value_t* node, std::int32_t& out);
bool tdx_get_bool_or(const tdx_value_t* node, bool def);
// Stores the element as a 64-bit integer and answers true; false (out
// untouched) when the element is not a number.
bool tdx_get_int64(const tdx_value_t* node, std::int64_t& out);
// The read that inverts tdx_writer_put_int_as_uint: an unsigned-tagged
// payload of one or two bytes came from a signed value of that width, so it
// is sign-extended. Gives whether the element was readable.
bool tdx_get_int_as_uint(const tdx_value_t* node, std::uint32_t& out);

// The payload of a byte-string member; both null when the member is absent
// or not a byte string.
std::pair<tdx_cursor, tdx_cursor> tdx_bytes_member(const tdx_value_t& root, const astring_t& key);
// The elements of an array member, or null.
const tdx_value_t::array_t* tdx_array_member(const tdx_value_t& root, const astring_t& key);
// The member's value node, or null.
const tdx_value_t* tdx_object_member(const tdx_value_t& root, const astring_t& key);

// Element i of an array, or null past its end.
inline const tdx_value_t* tdx_element(const tdx_value_t::array_t& a, std::size_t i)
{
  return i < a.size() ? &a[i] : nullptr;
}

}  // namespace tobiro::data
