/*
 * Saves a condition list as three arrays and rebuilds it from them. Both directions rely on the
 * order ids, variants, turns and on one shared index per entry. The record pointers are not saved
 * but looked up again on reading.
 */
#include "game_data/store/condition_list.h"

#include <algorithm>

#include "game_data/record_queries.h"
#include "game_data/store/store_tdx.h"

namespace tobiro::data {

namespace {

const tdx_value_t::array_t* array_at(const tdx_value_t::array_t& parent, std::size_t i)
{
  const tdx_value_t* e = tdx_element(parent, i);
  return e == nullptr ? nullptr : e->array();
}

const info::passiveinf_t* passive_with_variant(std::int32_t id, std::int32_t variant)
{
  for (const info::passiveinf_t& p : passive_records_of(id))
    if (p.variant == variant) return &p;
  return nullptr;
}

}  // namespace

void encode_conditions(const condition_list_t& list, tdx_writer_t& parent)
{
  tdx_writer_t ids = tdx_writer_child_array(parent);
  for (const auto& s : list.slots) tdx_writer_put_int(ids, s.entry.id);
  tdx_writer_end(ids);
  tdx_writer_t variants = tdx_writer_child_array(parent);
  for (const auto& s : list.slots) tdx_writer_put_int(variants, s.entry.variant);
  tdx_writer_end(variants);
  tdx_writer_t turns = tdx_writer_child_array(parent);
  for (const auto& s : list.slots) tdx_writer_put_double(turns, s.entry.turns);
  tdx_writer_end(turns);
}

void decode_conditions(condition_list_t& list, const tdx_value_t::array_t& parent, std::size_t& position)
{
  const tdx_value_t::array_t* ids = array_at(parent, position);
  const tdx_value_t::array_t* variants = array_at(parent, position + 1);
  const tdx_value_t::array_t* turns = array_at(parent, position + 2);
  // Moved before the early return, so the caller reads on at the right place even without an id
  // array. It stops at the parent's end: from 4 in a parent of 5 it goes to 5, and a position
  // already past the end stays.
  position = std::min(position + 3, std::max(position, parent.size()));
  if (ids == nullptr) return;
  for (std::size_t i = 0; i < ids->size(); ++i) {
    condition_entry_t e;
    e.id = tdx_get_int_or(&(*ids)[i], 0);
    // Skips the entry but not the index, so the variants and turns of later entries still line up.
    if (e.id == 0) continue;
    e.variant = variants ? tdx_get_int_or(tdx_element(*variants, i), 0) : 0;
    e.turns = turns ? tdx_get_double_or(tdx_element(*turns, i), 0.0) : 0.0;
    // An entry whose record isn't found is still kept, under kind 0 and with a null passive, so
    // its users must check the pointer; the removal rules in condition_changes.cpp drop such
    // entries.
    e.passive = passive_with_variant(e.id, e.variant);
    e.condition = find_conditioninf(e.id);
    list.insert(e.passive ? e.passive->kind : 0, e);
  }
}

std::vector<std::int32_t> condition_ids(const condition_list_t& list)
{
  std::vector<std::int32_t> ids;
  ids.reserve(list.slots.size());
  for (const auto& s : list.slots) ids.push_back(s.entry.id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace tobiro::data
