/*
 * Stores an item as a tdx array and rebuilds it from one. The array opens with the id and flags,
 * and bit 0 of the flags decides the rest: an individual item has optional fields announced by
 * stored-only bits, while another item has a count and a rot. The elements carry no names, so
 * write() and read() must agree on their order.
 */
#include "battle/data/store/item_record.h"

#include "battle/data/record_queries.h"
#include "battle/data/store/store_tdx.h"
#include "tlib/tdx_format.h"

namespace tobiro::data {

namespace {

// Bits that exist only in the stored form of an individual item: which of
// the optional fields follow.
constexpr std::uint32_t stored_has_owner = 0x02;
constexpr std::uint32_t stored_has_level = 0x04;
constexpr std::uint32_t stored_has_appends = 0x40;

// Makes sure that a slice has bytes left before its tag is read.
bool is_integer(const tdx_value_t* node) {
  if (node == nullptr || !node->is_slice() || node->tag() >= node->buffer_end()) return false;
  const unsigned type = tdx_tag_type(*node->tag());
  return type == tdx_type_int || type == tdx_type_uint;
}

std::int32_t integer_or_zero(const tdx_value_t* node) { return is_integer(node) ? tdx_get_int_or(node, 0) : 0; }

}  // namespace

void item_t::write(tdx_writer_t& w) const {
  tdx_writer_t e = tdx_writer_child_array(w);
  tdx_writer_put_int(e, id);
  if (individual()) {
    // 0xB9 drops the bits 0x02, 0x04 and 0x40, so the presence bits reflect the fields alone.
    // Flags 0x01 with owner 7, level 0 and appends {3, 0} give 0x43, and the array holds id, 0x43,
    // 7, 3, 0.
    std::uint32_t stored = (flags & ~0xFFu) | (flags & 0xB9u);
    if (owner_or_count != 0) stored |= stored_has_owner;
    if (level_or_rot.level != 0) stored |= stored_has_level;
    if (appends[0] != 0 || appends[1] != 0) stored |= stored_has_appends;
    tdx_writer_put_uint(e, stored);
    if (stored & stored_has_owner) tdx_writer_put_int(e, owner_or_count);
    if (stored & stored_has_level) tdx_writer_put_int(e, level_or_rot.level);
    if (stored & stored_has_appends) {
      tdx_writer_put_int(e, appends[0]);
      tdx_writer_put_int(e, appends[1]);
    }
  } else {
    tdx_writer_put_uint(e, flags);
    tdx_writer_put_int(e, owner_or_count);
    // A rot of zero is left out, and read() falls back to 0.0.
    if (level_or_rot.rot != 0.0f) tdx_writer_put_double(e, level_or_rot.rot);
  }
  tdx_writer_end(e);
}

void item_t::read(const tdx_value_t::array_t& elements) {
  *this = item_t{};
  id = integer_or_zero(tdx_element(elements, 0));
  flags = static_cast<std::uint32_t>(integer_or_zero(tdx_element(elements, 1)));
  record = id != 0 ? find_unitinf(id) : nullptr;
  // next moves only past fields whose bit is set, so the tests below must keep the order of
  // write().
  std::size_t next = 2;
  if (individual()) {
    if (flags & stored_has_owner) owner_or_count = integer_or_zero(tdx_element(elements, next++));
    if (flags & stored_has_level) level_or_rot.level = integer_or_zero(tdx_element(elements, next++));
    if (flags & stored_has_appends) {
      appends[0] = integer_or_zero(tdx_element(elements, next++));
      appends[1] = integer_or_zero(tdx_element(elements, next++));
    }
    flags &= ~(stored_has_owner | stored_has_level | stored_has_appends);
  } else {
    owner_or_count = tdx_get_int_or(tdx_element(elements, next++), 0);
    level_or_rot.rot = static_cast<float>(tdx_get_double_or(tdx_element(elements, next), 0.0));
  }
}

}  // namespace tobiro::data
