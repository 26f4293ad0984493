// Inactive valet records ("build"): the growth values of valets that left
// the roster, keyed by race number, put back when a valet of that race
// joins again.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "game_data/store/lazy_section.h"

namespace tobiro::data {

struct inactive_valet_record_t {
  std::int32_t best = 0;
  std::int32_t youriki = 0;
  std::int32_t youriki_rank = 0;
  // Element 0 is never saved or read.
  std::array<std::int32_t, 4> youkon{};
};

using inactive_valet_map_t = std::map<std::int32_t, inactive_valet_record_t>;

struct build_codec {
  using value_type = inactive_valet_map_t;
  static void reset(value_type& v) { v.clear(); }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

}  // namespace tobiro::data
