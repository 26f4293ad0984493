// Where one use of a skill by one unit can be aimed and what each aim
// would hit: the skill's range gives the candidate aim cells around the
// actor, the area range the cells affected around one aim point.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/logic/unit_search.h"

namespace tobiro::battle::logic {

struct aim_t {
  h_rect_t<int> rect{};
  cell_list_t cells;
  unit_list_t units;  // in unit-map order
};

// An aim's two positions: the near and the far corner of its rectangle.
inline cell_t first_position(const aim_t& aim) { return {aim.rect.left, aim.rect.top}; }
inline cell_t second_position(const aim_t& aim) { return {aim.rect.right - 1, aim.rect.bottom - 1}; }

// The aims of one search. With `pick_one` the aims stand each for one unit
// or one point, and a use takes only one of them.
struct target_list_t {
  std::vector<aim_t> aims;
  bool pick_one = false;
};

struct area_spec_t {
  std::int32_t id = 0;  // 0 stands for the units on the candidate cells
  // Picks the cell of the single-target random areas: the same seed and
  // cells give the same cell.
  std::uint64_t seed = 0;
};

struct search_query_t {
  range_query_t range;      // id 0: the skill's own range
  bool full_range = false;  // the full range even for a line-restricted actor
};

struct search_flags_t {
  bool sight = false;
  bool ensure_one_aim = false;
  bool all_units = false;
  bool attack_reach = false;
  // Without a fixed aim, the fallback aim takes the candidate cell farthest
  // from the actor instead of the nearest.
  bool far = false;
};

target_list_t search_target_list(const info::skillinf_t& skill, const search_query_t& query, const unit::unit_t& actor,
                                 int facing, const search_flags_t& flags, const area_spec_t& area);
std::vector<aim_t> search_skill_targets(const info::skillinf_t& skill, const search_query_t& query,
                                        const unit::unit_t& actor, int facing, const search_flags_t& flags,
                                        const area_spec_t& area);

// Appends the cells of the unit's area that are in the sorted list.
void cells_covered_by_unit(const battle::unit_t& unit, const cell_list_t& sorted, cell_list_t& out);

}  // namespace tobiro::battle::logic
