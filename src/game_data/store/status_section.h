// The party status ("status"): the player's gauges and conditions, and a
// unit state per other unit of the party (in practice the valets). Each
// unit state keeps its own saved bytes and is decoded only when first
// asked for, so a save re-encodes only the states that changed.
#pragma once

#include <cstdint>
#include <limits>
#include <map>

#include "game_data/store/condition_list.h"
#include "game_data/store/lazy_section.h"

namespace tobiro::data {

// The largest double: full hit points.
inline constexpr double full_hp = std::numeric_limits<double>::max();

struct unit_state_t {
  double hp = full_hp;
  condition_list_t conditions;
  // Written by the battle when it enters a valet; kept and saved here.
  std::int32_t extra = 0;
};

struct unit_state_codec {
  using value_type = unit_state_t;
  static void reset(value_type& v) { v = unit_state_t{}; }
  static void decode(const tdx_value_t& root, value_type& v);
  static section_bytes_t encode(const value_type& v);
};

using unit_state_holder_t = lazy_section_t<unit_state_codec>;

struct status_t {
  double hp = full_hp;
  // Readers limit mp and tp to the current maximum: the largest value
  // stands for full.
  std::int32_t mp = 2147483647;
  std::int32_t tp = 2147483647;
  float dp = 0.0f;
  condition_list_t conditions;
  std::map<std::int32_t, unit_state_holder_t> units;
  // Derived for the battle's player unit, never saved: recomputed on demand
  // after an invalidation of the player cache puts them back.
  std::int32_t derived_value = 0;
  std::int32_t kind16_target_mask = -1;
  std::int32_t derived_skill_id = 0;
};

struct status_codec {
  using value_type = status_t;
  static void reset(value_type& v) { v = status_t{}; }
  static void decode(const tdx_value_t& root, value_type& v);
  // Brings every changed unit state's bytes up to date on the way.
  static section_bytes_t encode(value_type& v);
};

using status_section_t = lazy_section_t<status_codec>;

}  // namespace tobiro::data
