// Regrouping the player's valets around the player: a block behind and
// beside the player, a line along its facing, or back into the formation
// recorded before the dungeon's first regrouping. The plan is made once
// per use with every unit left where it stood; each targeted valet then
// takes its planned place.
#pragma once

#include <cstdint>
#include <map>

#include "battle/logic/actions/action.h"

namespace tobiro::battle::logic {

// `param_int[0]` of a record that puts the valets back into the recorded
// formation; any other value names the range whose cells the formation
// fills.
inline constexpr std::int32_t formation_restore_id = 0x220000FB;

struct planned_place_t {
  std::int32_t dir = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const planned_place_t&, const planned_place_t&) = default;
};
// By unit id.
using formation_plan_t = std::map<std::int32_t, planned_place_t>;

// Fills the plan (cleared first) for the valets of the player's battle;
// false when the record's shape gives no cell. The first regrouping of a
// dungeon records where the valets stood.
bool plan_valet_formation(formation_plan_t& plan, unit::unit_t& player, const info::skillinf_t& record);

class repos_valet_t final : public action_t, public has_global_before_compute_t, public has_global_after_compute_t {
 public:
  using action_t::action_t;
  bool before_compute(targets_t& targets) override;
  bool apply(act::subject_t& subject, combatant_t& target) override;
  void after_compute(targets_t& targets, std::int32_t reached) override;

  formation_plan_t plan;
};

}  // namespace tobiro::battle::logic
