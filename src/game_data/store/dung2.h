// The skill-use record kept in the store ("dung2"). It has no saved bytes of
// its own: the blob carries it inline, decoded at load and encoded at save.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game_data/store/reserve_entry.h"
#include "tlib/tdx_value.h"
#include "tlib/tdx_writer.h"

namespace tobiro::data {

struct dung2_t {
  struct use_result_t {
    std::uint32_t first = 0;
    std::int32_t second = 0;
  };

  std::int32_t fresh_use_counter = 2147483647;
  std::uint32_t value_u = 4294967295u;
  std::int32_t value_s = -1;
  bool per_use_flag = false;
  std::int32_t value3 = 0;
  std::int32_t fresh_use_counter2 = 0;
  std::map<std::int32_t, use_result_t> per_use_results;
  std::vector<std::pair<std::int32_t, std::uint32_t>> pairs;
  std::deque<std::int32_t> queue;
  reserve_map_t reserved;

  // The cell record of the skill use: value_u the cell number (row * width
  // + column; all bits set outside the grid), value_s its value,
  // per_use_flag set once recorded, value3 the count of records. The
  // per-use results are the cell map: key to {cell number, value}.
  void record_cell(std::int32_t cell, std::int32_t value);
  void set_cell(std::int32_t key, std::int32_t cell, std::int32_t value);
  std::optional<use_result_t> find_cell(std::int32_t key) const;
  void destroy_cell_map() { per_use_results.clear(); }

  // The ten elements, as one child array of w.
  void write(tdx_writer_t& w) const;
  // Each element optional; a missing one leaves its field as it is.
  void read(const tdx_value_t::array_t& elements);
};

}  // namespace tobiro::data
