/*
 * Converts the valet roster between its map and a document of seven parallel column arrays. Both
 * directions go through one column-to-field mapping, so reading and writing agree on the order.
 * The unit-record flag has no column; decoding sets it through the new-record function before the
 * saved cells are laid over it.
 */
#include "game_data/store/valet_section.h"

#include "game_data/record_queries.h"
#include "game_data/store/store_tdx.h"

namespace tobiro::data {

namespace {

constexpr std::size_t column_count = 7;

// The saved cell of each column, in column order.
template <class Valet>
auto& cell(Valet& v, std::size_t column)
{
  switch (column) {
    case 1:
      return v.level_state.level;
    case 2:
      return v.level_state.best_level;
    case 3:
      return v.level_state.experience;
    case 4:
      return v.youkon[1];
    case 5:
      return v.youkon[2];
    case 6:
      return v.youkon[3];
    default:
      return v.id;
  }
}

}  // namespace

valet_t new_valet_record(std::int32_t id)
{
  valet_t v;
  v.id = id;
  const info::unitinf_t* unit = find_unitinf(id);
  // Masking with 0x04 keeps the bit in place, so the flag is 0 or 4, not 0 or 1; an unknown id
  // gives 0.
  v.valet_flag = unit != nullptr ? static_cast<std::uint8_t>(unit->flags73 & 0x04u) : 0;
  return v;
}

void valet_codec::decode(const tdx_value_t& root, value_type& v)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  const tdx_value_t::array_t* columns[column_count] = {};
  for (std::size_t c = 0; c < column_count; ++c) {
    const tdx_value_t* e = tdx_element(*a, c);
    columns[c] = e != nullptr ? e->array() : nullptr;
  }
  if (columns[0] == nullptr) return;
  // Each column keeps its own read position: an id of 0 uses up no row of
  // the others.
  std::size_t next[column_count] = {};
  for (const tdx_value_t& id_element : *columns[0]) {
    const std::int32_t id = tdx_get_int_or(&id_element, 0);
    if (id == 0) continue;
    // A repeated id finds its first record again, and its later row overwrites the cells.
    valet_t& valet = v.try_emplace(id, new_valet_record(id)).first->second;
    for (std::size_t c = 1; c < column_count; ++c) {
      // A missing or short column leaves the field at its default.
      if (columns[c] == nullptr || next[c] >= columns[c]->size()) continue;
      tdx_read_scalar_int32(&(*columns[c])[next[c]++], cell(valet, c));
    }
  }
  v.erase(0);
}

section_bytes_t valet_codec::encode(const value_type& v)
{
  tdx_writer_t w = tdx_writer_begin_array();
  for (std::size_t c = 0; c < column_count; ++c) {
    tdx_writer_t column = tdx_writer_child_array(w);
    // The map's order is the same for each column, which keeps rows aligned.
    for (const auto& [id, valet] : v) tdx_writer_put_int(column, cell(valet, c));
    tdx_writer_end(column);
  }
  section_bytes_t out;
  w.finish(out);
  return out;
}

}  // namespace tobiro::data
