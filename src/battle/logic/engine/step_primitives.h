// How computer-controlled units move one cell: the step record of a
// direction, the shuffled eight neighbour steps, taking the first possible
// step of a list, the flight ranking away from points, and the move itself,
// which applies the unit's movement conditions, moves its area and leaves
// a move order for the stage.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/logic/engine/step_primitives_move_order.h"
#include "battle/unit/battle_memory.h"
#include "dungeon/grid.h"

namespace tobiro::battle {
class lower_t;
class system_t;
class unit_t;
}  // namespace tobiro::battle

namespace tobiro::battle::unit {
class unit_t;
}

namespace tobiro::battle::logic {

// One candidate step: the direction (-1 stays), the cell reached and its
// grid number (-1 off the grid).
struct step_t {
  std::int32_t dir = -1;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t cell = -1;
  friend bool operator==(const step_t&, const step_t&) = default;
};

// What the valet turn starts from.
struct step_result_t {
  std::int32_t dir = -1;
  std::uint8_t flags[3] = {0, 1, 1};
};

// A direction outside 0..7 stays on the position but keeps its value.
step_t make_step(horizontal_t<int> position, std::int32_t dir);

// The AI memory of a computer-controlled unit; null for other units.
ai_t* step_memory(unit::unit_t& unit);

// The steps of directions 0..7 from the unit's corner, shuffled with its
// AI generator.
std::vector<step_t> neighbour_steps(unit::unit_t& unit);

// The step check mode of a kind of step: 3 for kind 2, else 0.
inline std::int32_t step_check_mode(std::int32_t kind) { return kind == 2 ? 3 : 0; }

// Walks the list in order, checking each step with the kind's check mode:
// 1 when a step was taken, 0 when none was possible, -1 when the walk
// reached a stay entry first.
std::int32_t try_steps(step_orders_t& orders, unit::unit_t& unit, const std::vector<step_t>& steps, std::int32_t kind);
// True unless no step was possible.
bool try_steps_flag(step_orders_t& orders, unit::unit_t& unit, const std::vector<step_t>& steps, std::int32_t kind);

// Moves the unit one step in `dir`, turned aside by confusion or
// deflection unless `forced`, and appends its move order. With
// `avoid_special` a deflection never turns it onto a special floor object
// and a luring enemy is not drawn aside. Always true: a confused unit that
// stays in place has used its step too.
bool move_unit(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, bool avoid_special, std::int32_t dir,
               bool forced);

// Takes the step whose farthest distance from the points is largest.
bool flee_steps(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, const std::vector<float_pair>& points);

// Alive, overlapping the rectangle, not marked, and within one cell of
// the point.
bool adjacent_living_unit(const h_rect_t<int>& rect, horizontal_t<int> point, const battle::unit_t& unit);

// The watcher has the rectangle in its line of sight: rooms see into rooms
// freely, corridors only along straight or exact diagonal lines.
bool watcher_sees(const battle::unit_t& watcher, const h_rect_t<int>& rect);

// Whether a watcher of the other side would see the unit with its corner
// on the position; the unit stays where it stood.
bool seen_by_any(unit::unit_t& unit, horizontal_t<int> position,
                 const std::vector<std::shared_ptr<battle::unit_t>>& watchers);

struct near_lowers_query_t {
  h_rect_t<int> rect{};
  std::int32_t room = -1;
  // Only floor objects it accepts; all when empty.
  std::function<bool(const lower_t&)> accept;
};
// The floor objects of the room within four cells of the rectangle, with
// their distance, in the system's order.
std::vector<std::pair<std::int32_t, std::shared_ptr<lower_t>>> near_lowers(const near_lowers_query_t& query,
                                                                           const system_t& system);

}  // namespace tobiro::battle::logic
