// The conditions (status effects) lying on one unit, each with its
// remaining turns, and their saved form: three parallel arrays of ids,
// variants and turns inside the value that holds the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game_data/records/skill_records.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::data {

struct condition_entry_t {
  std::int32_t id = 0;
  std::int32_t variant = 0;
  const info::passiveinf_t* passive = nullptr;
  const info::conditioninf_t* condition = nullptr;
  double turns = 0.0;
};

// Entries keyed by their passive kind (0 without a passive record); keys
// may repeat. Kept in insertion order, which is also the saved order.
struct condition_list_t {
  struct slot_t {
    std::int32_t kind = 0;
    condition_entry_t entry;
  };
  std::vector<slot_t> slots;

  bool empty() const { return slots.empty(); }
  void clear() { slots.clear(); }
  void insert(std::int32_t kind, const condition_entry_t& entry) { slots.push_back({kind, entry}); }
};

// Writes the three arrays into the parent container.
void encode_conditions(const condition_list_t& list, tdx_writer_t& parent);
// Reads the three arrays starting at position (fewer when the parent ends)
// and moves position past them. Entries find their passive record (same id
// and variant) and condition record in the loaded tables.
void decode_conditions(condition_list_t& list, const tdx_value_t::array_t& parent, std::size_t& position);
// The ids of all entries, ascending, without repeats.
std::vector<std::int32_t> condition_ids(const condition_list_t& list);

}  // namespace tobiro::data
