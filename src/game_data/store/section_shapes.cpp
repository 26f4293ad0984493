/*
 * Writes id sets, id maps and the shortcut block as arrays and reads them back. The encoders build
 * through one writer and finish it into the returned bytes. The decoders check the kind of each
 * level before reading it and skip or zero what they cannot use, so damaged elements cost only
 * themselves.
 */
#include "game_data/store/section_shapes.h"

#include <climits>
#include <string>

#include "game_data/store/store_tdx.h"

namespace tobiro::data {

section_bytes_t encode_id_array(const id_set_t& ids)
{
  tdx_writer_t w = tdx_writer_begin_array();
  for (std::int32_t id : ids) tdx_writer_put_int(w, id);
  section_bytes_t out;
  w.finish(out);
  return out;
}

void decode_id_array(const tdx_value_t& root, id_set_t& ids)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  for (const tdx_value_t& e : *a) {
    const std::int32_t id = tdx_get_int_or(&e, 0);
    // 0 doubles as the fallback for an unreadable element, so an id of 0 does not survive a save
    // and load.
    if (id != 0) ids.insert(id);
  }
}

section_bytes_t encode_pair_array(const id_map_t& map)
{
  tdx_writer_t w = tdx_writer_begin_array();
  // Keys and values alternate in one flat array: {5: 2, 9: 1} becomes 5, 2, 9, 1.
  for (const auto& [key, value] : map) {
    tdx_writer_put_int(w, key);
    tdx_writer_put_int(w, value);
  }
  section_bytes_t out;
  w.finish(out);
  return out;
}

void decode_pair_array(const tdx_value_t& root, id_map_t& map)
{
  const tdx_value_t::array_t* a = root.array();
  if (a == nullptr) return;
  // Testing i + 1 ignores a last key without a value and avoids the wrap that size() - 1 would
  // give on an empty array.
  for (std::size_t i = 0; i + 1 < a->size(); i += 2) {
    std::int32_t key = 0;
    if (!tdx_read_scalar_int32(&(*a)[i], key) || key == INT32_MIN) continue;
    // An unreadable value becomes 0 but keeps its key; of two equal keys the later one wins.
    map[key] = tdx_get_int_or(&(*a)[i + 1], 0);
  }
}

section_bytes_t encode_shortcut_block(const shortcut_block_t& block)
{
  tdx_writer_t w = tdx_writer_begin_array();
  for (const auto& row : block) {
    tdx_writer_t child = tdx_writer_child_array(w);
    for (std::int64_t cell : row) tdx_writer_put_i64(child, cell);
    tdx_writer_end(child);
  }
  section_bytes_t out;
  w.finish(out);
  return out;
}

void decode_shortcut_block(const tdx_value_t& root, shortcut_block_t& block)
{
  const tdx_value_t::array_t* rows = root.array();
  if (rows == nullptr) return;
  // Both bounds apply: surplus saved rows are ignored, and rows the save lacks keep their reset
  // value.
  for (std::size_t r = 0; r < block.size() && r < rows->size(); ++r) {
    const tdx_value_t::array_t* cells = (*rows)[r].array();
    if (cells == nullptr) continue;
    for (std::size_t c = 0; c < block[r].size() && c < cells->size(); ++c)
      if (!tdx_get_int64(&(*cells)[c], block[r][c])) block[r][c] = 0;
  }
}

}  // namespace tobiro::data
