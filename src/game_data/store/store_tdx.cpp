/*
 * Writes and reads single elements of the tdx format for the store's section codecs. The numeric
 * reads share one template that checks the node, runs a tdx reader over its tag, buffer end and
 * string table, and hands the value out only on success, so a getter with a default keeps that
 * default otherwise. A signed value can travel under the unsigned tag, and the writer and reader
 * for it must agree on the widths. Member lookups go through the root's object and give null when
 * it has none.
 */
#include "game_data/store/store_tdx.h"

#include "tlib/tdx_format.h"

namespace tobiro::data {

namespace {

// The smallest class that keeps the sign: -128 to 127 is class 1, but 128 is already class 2,
// although it would fit an unsigned byte.
unsigned signed_size_class(std::int32_t value)
{
  if (value == 0) return 0;
  if (value >= -128 && value <= 127) return 1;
  if (value >= -32768 && value <= 32767) return 2;
  return 3;
}

const tdx_string_table_t* table_of(const tdx_value_t& node) { return node.string_table(); }

}  // namespace

void tdx_writer_put_int_as_uint(tdx_writer_t& w, std::int32_t value)
{
  // The signed width matters for reading back: 200 gets class 2 and stays 200, while in class 1
  // the sign extension would return -56.
  const unsigned sc = signed_size_class(value);
  w.put_tag(tdx_type_uint, sc);
  w.put_field(static_cast<std::uint32_t>(value), sc);
}

void tdx_writer_put_sized(tdx_writer_t& w, unsigned type, unsigned size_class, std::uint32_t value)
{
  w.put_tag(type, size_class);
  w.put_field(value, size_class);
}

void tdx_writer_put_key_u64(tdx_writer_t& w, const char* key, std::uint64_t value)
{
  w.key(key);
  tdx_writer_put_u64(w, value);
}

namespace {

// A scalar's reading: a valid number, or a string's text as the C library
// reads numbers (the tdx reader marks that reading not valid, but the store's
// sections take it).
template <class T, class Read>
bool read_scalar(const tdx_value_t* node, T& out, Read read)
{
  if (node == nullptr || !node->is_slice()) return false;
  const auto r = read(node->tag(), node->buffer_end(), table_of(*node));
  // A string whose text can be fetched is accepted in spite of the invalid mark. The text itself
  // is not used, since r.value already holds the number read from it.
  if (!r.valid) {
    std::string_view text;
    if (!node->is_string() || !tdx_read_string_view(node->tag(), node->buffer_end(), table_of(*node), text))
      return false;
  }
  out = r.value;
  return true;
}

}  // namespace

bool tdx_read_scalar_int32(const tdx_value_t* node, std::int32_t& out)
{
  return read_scalar(node, out, [](auto p, auto e, auto t) { return tdx_read_int32(p, e, t); });
}

std::int32_t tdx_get_int_or(const tdx_value_t* node, std::int32_t def)
{
  std::int32_t v = def;
  return tdx_read_scalar_int32(node, v) ? v : def;
}

std::uint32_t tdx_get_uint_or(const tdx_value_t* node, std::uint32_t def)
{
  std::uint32_t v = def;
  return read_scalar(node, v, [](auto p, auto e, auto t) { return tdx_read_uint32(p, e, t); }) ? v : def;
}

std::uint64_t tdx_get_uint64_or(const tdx_value_t* node, std::uint64_t def)
{
  std::uint64_t v = def;
  return read_scalar(node, v, [](auto p, auto e, auto t) { return tdx_read_uint64(p, e, t); }) ? v : def;
}

double tdx_get_double_or(const tdx_value_t* node, double def)
{
  double v = def;
  return read_scalar(node, v, [](auto p, auto e, auto t) { return tdx_read_double(p, e, t); }) ? v : def;
}

bool tdx_get_bool_or(const tdx_value_t* node, bool def)
{
  if (node == nullptr || !node->is_slice()) return def;
  const auto r = tdx_read_bool(node->tag(), node->buffer_end(), table_of(*node));
  // Unlike the numeric reads, this one gives the default for every invalid reading, a string's
  // included.
  return r.valid ? r.value : def;
}

bool tdx_get_int64(const tdx_value_t* node, std::int64_t& out)
{
  return read_scalar(node, out, [](auto p, auto e, auto t) { return tdx_read_int64(p, e, t); });
}

bool tdx_get_int_as_uint(const tdx_value_t* node, std::uint32_t& out)
{
  if (node == nullptr || !node->is_slice()) return false;
  const tdx_cursor p = node->tag();
  const tdx_cursor end = node->buffer_end();
  // Only short payloads need their sign restored: -1 comes as FF and -300 as D4 FE, low byte
  // first. Other classes, and payloads cut off by the buffer end, go to the plain read below. Use
  // this only for values written by the matching writer, as a plain unsigned 200 in one byte would
  // come back negative.
  if (p < end && tdx_tag_type(*p) == tdx_type_uint) {
    const unsigned sc = tdx_tag_size_class(*p);
    if (sc == 1 && end - p >= 2) {
      out = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(p[1])));
      return true;
    }
    if (sc == 2 && end - p >= 3) {
      const auto bits = static_cast<std::uint16_t>(p[1] | (p[2] << 8));
      out = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int16_t>(bits)));
      return true;
    }
  }
  return read_scalar(node, out, [](auto q, auto e, auto t) { return tdx_read_uint32(q, e, t); });
}

const tdx_value_t* tdx_object_member(const tdx_value_t& root, const astring_t& key)
{
  const tdx_object_t* object = root.object();
  return object == nullptr ? nullptr : object->find(key.view());
}

std::pair<tdx_cursor, tdx_cursor> tdx_bytes_member(const tdx_value_t& root, const astring_t& key)
{
  const tdx_value_t* member = tdx_object_member(root, key);
  if (member == nullptr) return {nullptr, nullptr};
  return member->binary_range();
}

const tdx_value_t::array_t* tdx_array_member(const tdx_value_t& root, const astring_t& key)
{
  const tdx_value_t* member = tdx_object_member(root, key);
  return member == nullptr ? nullptr : member->array();
}

}  // namespace tobiro::data
