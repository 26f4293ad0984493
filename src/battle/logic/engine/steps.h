// Where a computer-controlled unit walks when it uses no skill: toward a
// cell or an area, along a path that keeps out of sight, at random, to a
// doorway of its room or away from a threat to the nearest doorway. Each
// ranks its candidate steps with fixed keys after a shuffle with the
// unit's AI generator, so equal candidates are taken at random, and takes
// the first possible one. A boss may also stand at its reserved position
// for a while.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "battle/logic/engine/step_primitives.h"
#include "battle/logic/occupancy.h"

namespace tobiro::battle::logic {

// The directions in which a unit's approaches found it could not step.
// Nothing moves while approaches fail, so the next approach of the same
// unit from the same place with the same kind of step need not test them
// again; keep one only across approaches between which no unit moves.
struct blocked_steps_t {
  const unit::unit_t* unit = nullptr;
  h_rect_t<int> area{};
  std::int32_t mode = -1;
  // Bit d: direction d is blocked.
  std::uint8_t dirs = 0;
  // The units around the unit, once a walk from there took them.
  std::optional<step_neighbours_t> near;
};

// True when the unit moved or chose to stay. With `may_stay` staying is a
// candidate that wins every tie; special mode 1 prefers steps onto cells
// without the special floor objects. `blocked`, when given, is read and
// added to.
bool approach_rect(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, bool may_stay,
                   std::int32_t special_mode, const h_rect_t<int>& target, blocked_steps_t* blocked = nullptr);
bool approach_cell(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind, bool may_stay,
                   std::int32_t special_mode, horizontal_t<int> cell, blocked_steps_t* blocked = nullptr);

struct path_step_out_t {
  // Set when an attackable unit stood in the way and only steps nearer to
  // the target were kept.
  bool blocked = false;
  std::int32_t dir = -1;
};
// One step toward the target position that as few watchers as possible
// would see; `target_room` -1 is a corridor target. True when the unit
// moved or stayed.
bool path_step(step_orders_t& orders, unit::unit_t& unit, bool may_stay, std::int32_t target_room, std::int32_t kind,
               horizontal_t<int> target, path_step_out_t& out);
// path_step from the unit's own corner toward the target, never staying.
bool path_step_from_unit(step_orders_t& orders, unit::unit_t& unit, std::int32_t target_room, std::int32_t kind,
                         horizontal_t<int> target, path_step_out_t& out);

// 1 moved, -1 no step possible, 0 when the unit may not wander.
std::int32_t wander(step_orders_t& orders, unit::unit_t& unit, std::int32_t kind);

// Steps toward a doorway of the room: the remembered one while it still is
// one, else the one least visited, else one at random. `blocked` as for
// approach_rect.
bool head_for_doorway(step_orders_t& orders, unit::unit_t& unit, std::int32_t room, blocked_steps_t* blocked = nullptr);
// Steps toward the nearest doorway of the room that lies strictly nearer
// to the unit than to the threat.
bool escape_to_doorway(step_orders_t& orders, unit::unit_t& unit, std::int32_t room, const battle::unit_t& threat);

// Keeps a boss at its reserved position; the unit returns to its corner
// when the guard goes, if it still exists.
class boss_placement_t {
 public:
  boss_placement_t(const std::shared_ptr<unit::unit_t>& unit, horizontal_t<int> corner);
  ~boss_placement_t();
  boss_placement_t(const boss_placement_t&) = delete;
  boss_placement_t& operator=(const boss_placement_t&) = delete;

 private:
  std::weak_ptr<unit::unit_t> unit_;
  horizontal_t<int> corner_;
};

// A boss with a reserved position moves there and the slot keeps its
// guard; an earlier guard in the slot puts its unit back first. Other
// units leave the slot as it is.
void place_boss_at_reserve(std::unique_ptr<boss_placement_t>& slot, const std::shared_ptr<unit::unit_t>& unit);
void release_boss_placement(std::unique_ptr<boss_placement_t>& slot);

}  // namespace tobiro::battle::logic
