/*
 * Reads single values out of a parsed battle backup without ever failing the caller: a missing
 * node, one that is not a slice, or one that does not decode yields the fallback. The integer
 * readers decode straight from the node's bytes, and the member readers find the key first.
 * Writing and reading of 16-bit members are paired, so the full unsigned range survives a save.
 */
#include "battle/system/saved_values.h"

#include "foundation/logstream.h"
#include "tlib/tdx_format.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::battle {

std::int32_t saved_value_or(const tdx_value_t& node, std::int32_t fallback)
{
  if (!node.is_slice()) return fallback;
  const auto r = tdx_read_int32(node.tag(), node.buffer_end(), node.string_table());
  return r.valid ? r.value : fallback;
}

std::uint32_t saved_unsigned_or(const tdx_value_t& node, std::uint32_t fallback)
{
  if (!node.is_slice()) return fallback;
  const auto r = tdx_read_uint32(node.tag(), node.buffer_end(), node.string_table());
  return r.valid ? r.value : fallback;
}

std::int32_t next_saved_value_or(const tdx_value_t*& cursor, const tdx_value_t* end, std::int32_t fallback)
{
  if (cursor == end) return fallback;
  // The cursor moves even when the element does not decode, so one bad element costs only its own
  // value and the following reads stay aligned.
  return saved_value_or(*cursor++, fallback);
}

bool saved_flag_or(const tdx_value_t& node, bool fallback)
{
  if (!node.is_slice()) return fallback;
  // A boolean is tried first, then a number, where 2 counts as true. The fallback passes through
  // as 1 or 0, so an undecodable node still returns it.
  if (const auto b = tdx_read_bool(node.tag(), node.buffer_end(), node.string_table()); b.valid) return b.value;
  return saved_value_or(node, fallback ? 1 : 0) != 0;
}

std::int32_t saved_member_or(const tdx_value_t& group, std::string_view key, std::int32_t fallback)
{
  const tdx_value_t* node = group.find(key);
  return node ? saved_value_or(*node, fallback) : fallback;
}

std::uint16_t saved_member_u16_or(const tdx_value_t& group, std::string_view key, std::uint16_t fallback)
{
  const tdx_value_t* node = group.find(key);
  if (!node || !node->is_slice()) return fallback;
  const auto r = tdx_read_int32(node->tag(), node->buffer_end(), node->string_table());
  // Both signed and unsigned spellings are accepted: -1 and 65535 each give 65535, while 70000
  // gives the fallback instead of being cut to 4464.
  if (!r.valid || r.value < -32768 || r.value > 65535) return fallback;
  return std::uint16_t(r.value);
}

std::string saved_string_or(const tdx_value_t* node, std::string fallback)
{
  if (!node || !node->is_slice()) return fallback;
  const auto r = node->as_string();
  return r.valid ? r.value : fallback;
}

float saved_float_or(const tdx_value_t* node, float fallback)
{
  if (!node || !node->is_slice()) return fallback;
  const auto r = node->as_double();
  return r.valid ? float(r.value) : fallback;
}

bool saved_u64(const tdx_value_t* node, std::uint64_t& value)
{
  if (!node || !node->is_slice()) return false;
  const auto r = node->as_uint64();
  if (r.valid) value = r.value;
  return r.valid;
}

void write_member_u16(tdx_writer_t& writer, const char* key, std::uint16_t value)
{
  writer.key(key);
  // Values above 32767 go out negative: 65535 is written as -1, which saved_member_u16_or turns
  // back into 65535.
  tdx_writer_put_int(writer, std::int16_t(value));
}

void restore_each_object(const tdx_value_t* array, const char16_t* what,
                         const std::function<void(const tdx_value_t&)>& restore)
{
  if (!array || !array->array()) return;
  // Counts skipped entries too, so the logged place is the zero-based index in the saved array.
  std::int64_t place = 0;
  for (const tdx_value_t& element : *array->array()) {
    if (element.is_object())
      restore(element);
    else
      LOG::logstream_instance() << u"battle backup: entry " << place << u" of the " << what
                                << u" is not a group; it is left out" << LOG::endl;
    ++place;
  }
}

}  // namespace tobiro::battle
