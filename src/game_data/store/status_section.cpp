/*
 * Reads and writes the party status as an array whose first element holds the player's gauges and
 * conditions and whose further elements each hold a unit id with that unit's bytes. The unit bytes
 * are a complete encoding of their own, made by unit_state_codec. Encoders and decoders have to
 * agree on the order of the elements, since nothing in the arrays names them.
 */
#include "game_data/store/status_section.h"

#include "game_data/saturate.h"
#include "game_data/store/store_tdx.h"

namespace tobiro::data {

void unit_state_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  // The current value serves as fallback, so an unreadable element keeps what reset gave.
  v.hp = tdx_get_double_or(tdx_element(*a, 0), v.hp);
  // Conditions start behind hp and take a varying number of elements; decode_conditions moves
  // position past them. If they take three, extra is read at index 4.
  std::size_t position = 1;
  decode_conditions(v.conditions, *a, position);
  v.extra = tdx_get_int_or(tdx_element(*a, position), v.extra);
}

section_bytes_t unit_state_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  tdx_writer_put_double(w, v.hp);
  encode_conditions(v.conditions, w);
  tdx_writer_put_int(w, v.extra);
  return finish(w);
}

void status_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr || a->empty()) return;
  // A first element that is not an array costs only the player's values; the units below are still
  // read.
  if (const tdx_value_t::array_t* header = (*a)[0].array()) {
    v.hp = tdx_get_double_or(tdx_element(*header, 0), v.hp);
    v.mp = tdx_get_int_or(tdx_element(*header, 1), v.mp);
    v.tp = tdx_get_int_or(tdx_element(*header, 2), v.tp);
    v.dp = narrow_to_float(tdx_get_double_or(tdx_element(*header, 3), v.dp));
    std::size_t position = 4;
    decode_conditions(v.conditions, *header, position);
  }
  for (std::size_t i = 1; i < a->size(); ++i) {
    const tdx_value_t::array_t* entry = (*a)[i].array();
    if (entry == nullptr) continue;
    std::int32_t id = 0;
    if (!tdx_read_scalar_int32(tdx_element(*entry, 0), id) || id == 0) continue;
    const tdx_value_t* bytes = tdx_element(*entry, 1);
    // Without a second element the range is empty, and the unit still gets a holder.
    const auto [begin, end] = bytes != nullptr ? bytes->binary_range() : std::pair<tdx_cursor, tdx_cursor>{};
    // Finds or creates the holder, so a repeated id hands its later bytes to the same one.
    unit_state_holder_t& holder = v.units[id];
    holder.name("status unit state");
    holder.assign_bytes(begin, end);
  }
}

section_bytes_t status_codec::encode(value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  tdx_writer_t header = tdx_writer_child_array(w);
  tdx_writer_put_double(header, v.hp);
  tdx_writer_put_int(header, v.mp);
  tdx_writer_put_int(header, v.tp);
  tdx_writer_put_float(header, v.dp);
  encode_conditions(v.conditions, header);
  tdx_writer_end(header);
  for (auto& [id, holder] : v.units) {
    tdx_writer_t entry = tdx_writer_child_array(w);
    tdx_writer_put_int(entry, id);
    // Asking for the bytes may re-encode a changed state, which is why v is not const here.
    const section_bytes_t& bytes = holder.bytes();
    entry.binary(bytes.data(), bytes.data() + bytes.size());
    tdx_writer_end(entry);
  }
  return finish(w);
}

}  // namespace tobiro::data
