// The fixed shapes in which the sections of the game-data store write their
// containers, and their decoders. A decoder is given the parsed root of the
// saved bytes and a container reset just before; a root of the wrong kind
// leaves the container as it is.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "game_data/store/lazy_section.h"
#include "foundation/decimal_text.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::data {

using id_set_t = std::set<std::int32_t>;
using id_map_t = std::map<std::int32_t, std::int32_t>;
using shortcut_block_t = std::array<std::array<std::int64_t, 10>, 2>;

section_bytes_t encode_id_array(const id_set_t& ids);
void decode_id_array(const tdx_value_t& root, id_set_t& ids);

section_bytes_t encode_pair_array(const id_map_t& map);
void decode_pair_array(const tdx_value_t& root, id_map_t& map);

section_bytes_t encode_shortcut_block(const shortcut_block_t& block);
void decode_shortcut_block(const tdx_value_t& root, shortcut_block_t& block);

// Keyed record object: one member per id ("%d"), each an array of fields.
// The reader hands over each member whose key is a non-zero integer and
// whose value is an array.
template <class Map, class WriteFields>
section_bytes_t encode_keyed_records(const Map& records, WriteFields write_fields);
template <class Visit>
void for_each_keyed_record(const tdx_value_t& root, Visit visit);

template <class Map, class WriteFields>
section_bytes_t encode_keyed_records(const Map& records, WriteFields write_fields)
{
  tdx_writer_t w = tdx_writer_begin_object();
  for (const auto& [id, record] : records) {
    const std::string key = std::to_string(id);
    w.key(key.c_str(), static_cast<std::int64_t>(key.size()));
    tdx_writer_t child = tdx_writer_child_array(w);
    write_fields(child, record);
    tdx_writer_end(child);
  }
  section_bytes_t out;
  w.finish(out);
  return out;
}

template <class Visit>
void for_each_keyed_record(const tdx_value_t& root, Visit visit)
{
  const tdx_object_t* object = root.object();
  if (object == nullptr) return;
  for (const tdx_member_t& m : *object) {
    const std::int32_t id = decimal_text_to<std::int32_t>(m.key);
    const tdx_value_t::array_t* fields = m.value.array();
    if (id != 0 && fields != nullptr) visit(id, *fields);
  }
}

}  // namespace tobiro::data
