// How a valet moves on its own: it steps along the recent route of the
// unit it follows without walking past the valets ahead of it, it comes
// back towards a leader it has lost, it picks among candidate steps the
// cell farthest from the nearest enemy, and it knows whether its normal
// attack would reach someone from where it stands. Every move leaves its
// orders on the turn's order list.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/turn/orders/actor_orders.h"
#include "dungeon/grid.h"

namespace tobiro::battle {
class unit_t;
}
namespace tobiro::battle::logic {
class ai_t;
}
namespace tobiro::battle::unit {
class unit_t;
struct sight_t;
}  // namespace tobiro::battle::unit

namespace tobiro::battle::turn {

// One step of the valet in `dir` when the cell is free, with the step's
// orders; `exact` keeps a confused valet on its course.
bool valet_step(act::order_list_t& orders, unit::unit_t& valet, std::int32_t mode, std::int32_t dir, bool exact);
// One step toward the rectangle; true when the valet moved, or stands in
// the rectangle already.
bool valet_step_toward(act::order_list_t& orders, unit::unit_t& valet, std::int32_t mode, const h_rect_t<int>& rect);

// Whether the valet stands close to its leader: the areas touch, but in a
// corridor two one-cell units only when in a row or a column.
bool valet_close_to(const h_rect_t<int>& valet, const h_rect_t<int>& leader, bool in_corridor);

// The recent cells of the leader and of the leaders ahead of it, the
// first six of each route, every cell once (filed under the first unit
// met going up from the leader), keyed by the length of the way from the
// valet through the cell to the unit that walked it; the player's own
// cells apart. Cells off the running floor are left out.
struct route_cells_t {
  using by_distance_t = std::map<std::int32_t, std::vector<horizontal_t<int>>>;
  by_distance_t from_valets;
  by_distance_t from_player;
};
route_cells_t leaders_route_cells(const unit::unit_t& valet, battle::unit_t& leader, const battle::unit_t* player);

// The valet's normal attack reaches a unit from where it stands; only on
// floors of stratum kind 3.
bool foe_in_reach(unit::unit_t& valet, const unit::sight_t& sight);

struct follow_context_t {
  unit::unit_t& valet;
  bool leader_still = false;
  std::int32_t mode = 0;
  logic::ai_t& ai;
  bool& may_approach;
  // The occupancy mode of the steps.
  std::int32_t step_mode = 2;
  bool in_corridor = false;
  act::order_list_t& orders;
};
// -1 when the valet stepped onto (or, to keep its place behind the valets
// ahead, beside) the next cell of the followed unit's route; 0 otherwise.
std::int32_t follow_unit_step(follow_context_t& context, battle::unit_t& followed, bool check_overtaking);

struct approach_context_t {
  unit::unit_t& valet;
  battle::unit_t& leader;
  act::order_list_t& orders;
  std::int32_t mode = 0;
  std::int32_t phase = 0;
  logic::ai_t& ai;
  unit::unit_t* target = nullptr;
};
// -1 when the valet moved toward its leader, the skill engine's answer
// when it used a skill instead (only with `may_skill`), else 0.
std::int32_t approach_leader(approach_context_t& context, bool may_skill);

// A candidate step: direction 0..7 or -1 to stay, the squared distance of
// its cell to the nearest enemy, and the cell.
struct step_entry_t {
  std::int32_t dir = -1;
  float weight = 0.0f;
  float x = 0.0f;
  float y = 0.0f;
};
step_entry_t step_entry(std::int32_t dir, horizontal_t<int> cell);

struct retreat_context_t {
  unit::unit_t& valet;
  logic::ai_t& ai;
  act::order_list_t& orders;
  std::int32_t mode = 0;
};
// Takes the candidate farthest from every living enemy (ties at random);
// false when staying is best or no step could be taken. The entries are
// reordered and weighed.
bool retreat_step(retreat_context_t& context, std::vector<step_entry_t>& entries);

}  // namespace tobiro::battle::turn
