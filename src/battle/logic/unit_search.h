// Finders over the battle's unit map, walked in map order: the first unit
// an actor could hit, the unit on a point, and every unit a set of cells
// hits for a skill.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/logic/range_layout.h"

namespace tobiro::info {
struct skillinf_t;
}

namespace tobiro::battle {
class unit_t;
}

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

using unit_list_t = std::vector<std::shared_ptr<battle::unit_t>>;

// When given, the candidate must also be within the margin of the actor.
struct margin_options_t {
  std::int32_t margin = 0;
  bool enabled = false;
};

std::shared_ptr<battle::unit_t> find_unit_if(const battle::unit_t& actor, int side_type, bool need_sight,
                                             const cell_list_t& cells, std::optional<margin_options_t> margin,
                                             bool follow_hold);

std::shared_ptr<battle::unit_t> first_enemy_in_attack(const unit::unit_t& actor);
std::shared_ptr<battle::unit_t> first_target_in_attack(const unit::unit_t& actor,
                                                       std::optional<margin_options_t> margin);
std::shared_ptr<battle::unit_t> first_target_in_attack_facing(const unit::unit_t& actor, int side_type, int facing,
                                                              std::optional<margin_options_t> margin);
std::shared_ptr<battle::unit_t> first_target_of_record(const unit::unit_t& actor, const info::skillinf_t& skill,
                                                       std::optional<margin_options_t> margin, bool follow_hold);

struct area_query_t {
  horizontal_t<int> point{};
  cell_list_t cells;
  std::optional<margin_options_t> margin;
  // 1: a held unit is found where it stands as held.
  int hold_mode = 0;
};
// The first enemy in sight whose area holds the point.
std::shared_ptr<battle::unit_t> find_unit_in_area(const area_query_t& query, const battle::unit_t& actor);

// What a unit found by range must pass: the side type, and sight against
// the cells the range lays out around the actor for the variant.
struct range_target_t {
  int side_type = 0;
  bool need_sight = false;
  range_query_t range;
  int variant = 0;
};
// The first unit whose area holds the point and that the actor can target
// with the range; the query's cells are not used.
std::shared_ptr<battle::unit_t> find_unit_in_area_by_range(const area_query_t& query, const unit::unit_t& actor,
                                                           const range_target_t& target);

struct cells_query_t {
  const battle::unit_t* actor = nullptr;
  bool all_units = false;
  const info::skillinf_t* skill = nullptr;
  bool sight = false;
};
// The living units the cells hit for the skill, in map order; with the
// include flag (or all units) any side type but 0 widens to every side.
unit_list_t units_on_cells(const cells_query_t& query, const cell_list_t& cells, bool include);

}  // namespace tobiro::battle::logic
