// The valet roster ("dvalet"): each valet's growth level state and its
// three youkon values, keyed by race id, and the section's saved form (one
// column array per field).
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "game_data/levels.h"
#include "game_data/store/lazy_section.h"

namespace tobiro::data {

struct valet_t {
  std::int32_t id = 0;
  // Element 0 is never used or saved.
  std::array<std::int32_t, 4> youkon{};
  // The unit record's "recorded as a valet" bit, taken again at every load.
  std::uint8_t valet_flag = 0;
  data::level_state level_state{};
};

using valet_map_t = std::map<std::int32_t, valet_t>;

// The values of a new record of a race id.
valet_t new_valet_record(std::int32_t id);

struct valet_codec {
  using value_type = valet_map_t;
  static void reset(value_type& v) { v.clear(); }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

}  // namespace tobiro::data
